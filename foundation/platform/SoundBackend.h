#pragma once
// The mixer beneath sound effects and music. The effect cache and the music
// state talk only to this interface, so their rules can be checked against a
// fake while the program uses SDL2_mixer. Slots are mixer channels 0..255,
// one loaded wave each; there is one music stream.

#include <string>

class ISoundBackend {
 public:
  virtual ~ISoundBackend() = default;

  // The audio device: start the audio subsystem, then open the mixer with
  // 256 channels. OpenMixer undoes what it opened when it fails.
  virtual bool StartAudio() = 0;
  virtual bool OpenMixer() = 0;
  // Whether OpenMixer would run at once; false while what it needs is not
  // ready (the mixer's library, loaded on a thread of its own), and then
  // the open is left for later rather than waited for. PrepareMixer starts
  // making it ready, without waiting.
  virtual bool MixerReady() { return true; }
  virtual void PrepareMixer() {}
  virtual void CloseMixer() = 0;
  virtual void StopAudio() = 0;
  // Why the last of these failed, in the platform's words ("" if unknown).
  virtual std::string FailureReason() { return {}; }

  // Sound effects, one wave per slot.
  virtual bool LoadWave(int slot, const std::string& path) = 0;
  virtual void DeleteWave(int slot) = 0;  // halts the slot first
  virtual bool PlayWave(int slot) = 0;    // once
  virtual bool IsWavePlaying(int slot) = 0;
  virtual int WaveLengthMs(int slot) = 0;

  // Music: the decoders and the soundfont, then one stream at a time.
  // StartMusic comes after OpenMixer and opens no soundfont; the first MIDI
  // track opens it in the background, and no call waits for it.
  virtual void StartMusic(const std::string& soundFont) = 0;
  virtual bool LoadMusic(const std::string& path) = 0;
  virtual bool PlayMusic(bool loop) = 0;
  virtual void HaltMusic() = 0;
  virtual void FreeMusic() = 0;
  virtual void StopMusic() = 0;  // unloads the decoders
};

// The SDL2_mixer backend that the program uses.
ISoundBackend& MixerSoundBackend();
// Waits up to ms milliseconds for that backend's MIDI soundfont, which opens
// in the background at the first MIDI track, and for the tracks asked for to
// reach the audio thread; true once so (benchmarks and tests).
bool WaitForMidiSoundFont(int ms);

// The backend in force: the mixer unless a test has put another in place.
ISoundBackend& SoundBackend();
// Puts a backend in place (tests); null restores the mixer.
void SetSoundBackend(ISoundBackend* backend);
