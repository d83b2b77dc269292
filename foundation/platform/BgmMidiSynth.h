#pragma once
// MIDI music through one FluidSynth synthesiser that stays loaded for the
// whole run. Loading a General MIDI soundfont takes long (up to seconds), so
// it happens once, on a thread of its own, when sound starts; starting a track
// only hands its bytes over and never waits. A track asked for before the
// soundfont is in starts as soon as it is.
//
// The mixer's audio thread calls Render for the music stream; the game
// thread calls the rest. Play and Halt only leave a request, which the audio
// thread takes up at its next round, so the game thread never waits for the
// rendering either.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBgmMidiSynth {
 public:
  CBgmMidiSynth();
  ~CBgmMidiSynth();
  CBgmMidiSynth(const CBgmMidiSynth&) = delete;
  CBgmMidiSynth& operator=(const CBgmMidiSynth&) = delete;

  // Starts loading the soundfont for output at the rate with that many
  // interleaved 16-bit channels. Returns at once.
  void Start(const std::string& soundFont, int rate, int channels);
  // Waits for the loading thread and frees the synthesiser.
  void Stop();

  // False once the soundfont has failed to load (or before Start): MIDI music
  // then has nothing to play through.
  bool Usable() const;
  // True once the soundfont is in.
  bool Ready() const;
  // Waits up to ms milliseconds for the soundfont (benchmarks and tests);
  // true when it is in.
  bool WaitReady(int ms) const;

  // Plays a standard MIDI file from its bytes, looping or once, in place of
  // whatever played, from the next round of the audio thread on.
  void Play(std::vector<std::uint8_t> midi, bool loop);
  // Stops the track and silences every note, from the next round on.
  void Halt();

  // Fills bytes of the music stream (the mixer's hook; its audio thread).
  static void Render(void* self, std::uint8_t* stream, int bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
