// Sound effects and music on SDL2_mixer: mixer channel i plays the wave of
// slot i, and one music stream plays MP3 (mpg123) or MIDI. MIDI goes through
// our own FluidSynth synthesiser, which the mixer's music hook renders: the
// mixer's MIDI player would load the soundfont anew for every track. No
// finished-callback is ever registered; the hook is the only code of ours
// that runs on the mixer's own thread.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/platform/BgmMidiSynth.h"
#include "foundation/platform/ScenarioFiles.h"
#include "foundation/platform/SoundBackend.h"
#include "foundation/platform/SoundLibraries.h"

namespace {

constexpr int kSlotCount = 256;
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;  // stereo; the rate and depth are what the games were made for
constexpr int kBufferFrames = 1024;
// Far above any game's music; a file beyond it is not read.
constexpr long kLargestMidiFile = 16L << 20;

bool HasMidiName(const std::string& path) {
  const std::string_view name(path);
  return name.size() >= 4 && SameNameIgnoringCase(name.substr(name.size() - 4), ".mid");
}

// The bytes of a standard MIDI file; empty when it cannot be read, is too
// large or is not one (the mixer's own loader then has its say).
std::vector<std::uint8_t> ReadMidiFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file.get());
  if (size < 4 || size > kLargestMidiFile || std::fseek(file.get(), 0, SEEK_SET) != 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return {};
  if (std::memcmp(bytes.data(), "MThd", 4) != 0) return {};
  return bytes;
}

class CMixerSoundBackend : public ISoundBackend {
 public:
  bool StartAudio() override { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

  bool MixerReady() override { return SoundLibrariesLoaded(); }
  void PrepareMixer() override { BeginLoadingSoundLibraries(); }

  // The first call that needs the mixer's library; it waits here for the
  // loader when the library is not open yet.
  bool OpenMixer() override {
    const CSoundLibraries* libraries = SoundLibraries();
    if (libraries == nullptr) {
      SDL_SetError("%s", SoundLibrariesFailure().c_str());
      return false;
    }
    mix_ = &libraries->mix;
    if (mix_->OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) return false;
    if (mix_->AllocateChannels(kSlotCount) != kSlotCount) {
      mix_->CloseAudio();
      return false;
    }
    return true;
  }

  void CloseMixer() override {
    if (mix_ == nullptr) return;
    for (int slot = 0; slot < kSlotCount; ++slot) DeleteWave(slot);
    mix_->CloseAudio();
  }

  void StopAudio() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  std::string FailureReason() override { return SDL_GetError(); }

  bool LoadWave(int slot, const std::string& path) override {
    if (!ValidSlot(slot) || mix_ == nullptr) return false;
    DeleteWave(slot);
    chunks_[slot] = mix_->LoadWAV(path.c_str());
    return chunks_[slot] != nullptr;
  }

  void DeleteWave(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return;
    mix_->HaltChannel(slot);
    mix_->FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
  }

  bool PlayWave(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return false;
    return mix_->PlayChannel(slot, chunks_[slot], 0) != -1;
  }

  bool IsWavePlaying(int slot) override { return ValidSlot(slot) && mix_ != nullptr && mix_->Playing(slot) != 0; }

  // Chunks are converted to the device's format when they load, so their
  // length in bytes divided by the device's bytes per second is their time.
  int WaveLengthMs(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return 0;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix_->QuerySpec(&rate, &format, &channels) == 0) return 0;
    std::int64_t bytesPerSecond =
        static_cast<std::int64_t>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond <= 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(chunks_[slot]->alen) * 1000 / bytesPerSecond);
  }

  // The synthesiser opens the soundfont only when the first MIDI track is
  // asked for, on a thread of its own, so that no track start waits for it.
  void StartMusic(const std::string& soundFont) override {
    if (mix_ == nullptr) return;  // the mixer never opened
    mix_->Init(MIX_INIT_MID | MIX_INIT_MP3);
    mix_->SetSoundFonts(soundFont.c_str());
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix_->QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS)
      midi_.Start(soundFont, rate, channels);
  }

  bool LoadMusic(const std::string& path) override {
    FreeMusic();
    if (HasMidiName(path) && midi_.Usable()) {
      midiTrack_ = ReadMidiFile(path);
      if (!midiTrack_.empty()) return true;
    }
    music_ = mix_->LoadMUS(path.c_str());
    return music_ != nullptr;
  }

  // Every mixer call here takes the audio device's lock, which the audio
  // thread holds through a whole round of mixing; a MIDI track that follows
  // MIDI (the hook in place, no mixer music) makes none of them.
  bool PlayMusic(bool loop) override {
    if (!midiTrack_.empty()) {
      HaltMixerMusic();
      Hook(true);
      midi_.Play(midiTrack_, loop);
      return true;
    }
    Hook(false);
    mixerMusicStarted_ = music_ && mix_->PlayMusic(music_, loop ? -1 : 0) == 0;
    return mixerMusicStarted_;
  }

  void HaltMusic() override {
    midi_.Halt();
    HaltMixerMusic();
  }

  void FreeMusic() override {
    midiTrack_.clear();
    if (!music_) return;
    mix_->FreeMusic(music_);  // halts it first when it plays
    music_ = nullptr;
    mixerMusicStarted_ = false;
  }

  void StopMusic() override {
    FreeMusic();
    Hook(false);
    midi_.Stop();
    if (mix_ != nullptr) mix_->Quit();
  }

  const CBgmMidiSynth& MidiSynth() const { return midi_; }

 private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

  // The music stream plays either the synthesiser (hooked) or the mixer's
  // own music.
  void HaltMixerMusic() {
    if (!mixerMusicStarted_) return;
    mix_->HaltMusic();
    mixerMusicStarted_ = false;
  }

  void Hook(bool on) {
    if (hooked_ == on) return;
    mix_->HookMusic(on ? &CBgmMidiSynth::Render : nullptr, on ? &midi_ : nullptr);
    hooked_ = on;
  }

  // The mixer's functions, from the first OpenMixer on; every call that
  // reaches one without it has nothing loaded or playing.
  const CMixerLibrary* mix_ = nullptr;
  std::array<Mix_Chunk*, kSlotCount> chunks_{};
  Mix_Music* music_ = nullptr;
  CBgmMidiSynth midi_;
  std::vector<std::uint8_t> midiTrack_;
  bool hooked_ = false;
  // Mixer music was started and not halted since (it may have ended on its own).
  bool mixerMusicStarted_ = false;
};

ISoundBackend* g_Backend = nullptr;

CMixerSoundBackend& TheMixerBackend() {
  static CMixerSoundBackend backend;
  return backend;
}

}  // namespace

ISoundBackend& MixerSoundBackend() { return TheMixerBackend(); }

bool WaitForMidiSoundFont(int ms) { return TheMixerBackend().MidiSynth().WaitReady(ms); }

ISoundBackend& SoundBackend() { return g_Backend ? *g_Backend : MixerSoundBackend(); }

void SetSoundBackend(ISoundBackend* backend) { g_Backend = backend; }
