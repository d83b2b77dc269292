// Sound effects and music on SDL2_mixer: mixer channel i plays the wave of
// slot i, and one music stream plays MIDI (FluidSynth) or MP3 (mpg123).
// No finished-callback is ever registered, so none of our code runs on the
// mixer's own thread.

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>

#include "foundation/platform/SoundBackend.h"

namespace {

constexpr int kSlotCount = 256;
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;  // stereo; the rate and depth are what the games were made for
constexpr int kBufferFrames = 1024;

class CMixerSoundBackend : public ISoundBackend {
 public:
  bool StartAudio() override { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

  bool OpenMixer() override {
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) return false;
    if (Mix_AllocateChannels(kSlotCount) != kSlotCount) {
      Mix_CloseAudio();
      return false;
    }
    return true;
  }

  void CloseMixer() override {
    for (int slot = 0; slot < kSlotCount; ++slot) DeleteWave(slot);
    Mix_CloseAudio();
  }

  void StopAudio() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  std::string FailureReason() override { return SDL_GetError(); }

  bool LoadWave(int slot, const std::string& path) override {
    if (!ValidSlot(slot)) return false;
    DeleteWave(slot);
    chunks_[slot] = Mix_LoadWAV(path.c_str());
    return chunks_[slot] != nullptr;
  }

  void DeleteWave(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return;
    Mix_HaltChannel(slot);
    Mix_FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
  }

  bool PlayWave(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return false;
    return Mix_PlayChannel(slot, chunks_[slot], 0) != -1;
  }

  bool IsWavePlaying(int slot) override { return ValidSlot(slot) && Mix_Playing(slot) != 0; }

  // Chunks are converted to the device's format when they load, so their
  // length in bytes divided by the device's bytes per second is their time.
  int WaveLengthMs(int slot) override {
    if (!ValidSlot(slot) || !chunks_[slot]) return 0;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    std::int64_t bytesPerSecond =
        static_cast<std::int64_t>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond <= 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(chunks_[slot]->alen) * 1000 / bytesPerSecond);
  }

  void StartMusic(const std::string& soundFont) override {
    Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    Mix_SetSoundFonts(soundFont.c_str());
  }

  bool LoadMusic(const std::string& path) override {
    FreeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    return music_ != nullptr;
  }

  bool PlayMusic(bool loop) override { return music_ && Mix_PlayMusic(music_, loop ? -1 : 0) == 0; }

  void HaltMusic() override { Mix_HaltMusic(); }

  void FreeMusic() override {
    if (!music_) return;
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }

  void StopMusic() override {
    FreeMusic();
    Mix_Quit();
  }

 private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

  std::array<Mix_Chunk*, kSlotCount> chunks_{};
  Mix_Music* music_ = nullptr;
};

ISoundBackend* g_Backend = nullptr;

}  // namespace

ISoundBackend& MixerSoundBackend() {
  static CMixerSoundBackend backend;
  return backend;
}

ISoundBackend& SoundBackend() { return g_Backend ? *g_Backend : MixerSoundBackend(); }

void SetSoundBackend(ISoundBackend* backend) { g_Backend = backend; }
