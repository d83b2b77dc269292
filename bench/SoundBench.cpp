// The sound effect cache's hit on a full cache (on a mixer that plays
// nothing), and starting MIDI music through the real mixer and soundfont.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/SoundBackend.h"
#include "foundation/platform/SoundEffects.h"

namespace {

// Loads and plays instantly; nothing ever stays busy.
class CSilentBackend : public ISoundBackend {
 public:
  bool StartAudio() override { return true; }
  bool OpenMixer() override { return true; }
  void CloseMixer() override {}
  void StopAudio() override {}
  bool LoadWave(int, const std::string&) override { return true; }
  void DeleteWave(int) override {}
  bool PlayWave(int) override { return true; }
  bool IsWavePlaying(int) override { return false; }
  int WaveLengthMs(int) override { return 0; }
  void StartMusic(const std::string&) override {}
  bool LoadMusic(const std::string&) override { return true; }
  bool PlayMusic(bool) override { return true; }
  void HaltMusic() override {}
  void FreeMusic() override {}
  void StopMusic() override {}
};

// A scenario folder with a SOUND folder, removed afterwards.
class CScratchScenario {
 public:
  CScratchScenario() {
    char pattern[] = "/tmp/lumox-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    std::filesystem::create_directories(path_ / "SOUND");
    SetSoundScenarioFolder(path_.string());
  }
  ~CScratchScenario() { std::filesystem::remove_all(path_); }
  void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(path_ / "SOUND" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

std::string EffectName(int n) {
  std::string name = "effect";
  name += std::to_string(n);
  name += ".wav";
  return name;
}

// Asking for the effects in turn makes every request hit the oldest entry,
// the far end of the cache's walk.
void BM_SoundEffectCacheHitOnAFullCache(benchmark::State& state) {
  CSilentBackend backend;
  SetSoundBackend(&backend);
  CScratchScenario scenario;
  std::vector<CString> names;
  for (int i = 0; i < 256; ++i) {
    scenario.Write(EffectName(i), {0});
    names.emplace_back(EffectName(i).c_str());
  }
  InitSound();
  for (const CString& name : names) PlaySoundEffect(name, false);
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlaySoundEffect(names[next], false));
    next = (next + 1) % 256;
  }
  ShutdownSound();
  SetSoundBackend(nullptr);
}
BENCHMARK(BM_SoundEffectCacheHitOnAFullCache);

std::vector<unsigned char> OneNoteMidi() {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 ticks
          'M', 'T', 'r', 'k', 0, 0, 0, 15,                    // track of 15 bytes
          0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
}

// Restarting the track hands its bytes to the synthesiser again; asking for
// the same looping track again costs nothing.
void BM_PlayBgmMidi(benchmark::State& state) {
  const bool repeated = state.range(0) != 0;
  if (!std::filesystem::exists(BgmSoundFontPath())) {
    state.SkipWithError("no soundfont installed");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  CScratchScenario scenario;
  scenario.Write("note.mid", OneNoteMidi());
  if (!InitSound()) {
    state.SkipWithError("no audio device");
    return;
  }
  InitBgm();
  PlayBgm("note.mid", true);
  for (auto _ : state) benchmark::DoNotOptimize(PlayBgm("note.mid", repeated));
  ShutdownBgm();
  ShutdownSound();
}
BENCHMARK(BM_PlayBgmMidi)->ArgName("repeated")->Arg(0)->Arg(1);

// The same note an octave up, so that the second track is another file.
std::vector<unsigned char> OtherNoteMidi() {
  std::vector<unsigned char> midi = OneNoteMidi();
  midi[27] = 72;
  midi[31] = 72;
  return midi;
}

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// How long the game thread is blocked: by sound start-up, by the first track
// (which has the soundfont opened in the background), and then by each start
// of two different tracks in turn once it is open, 10,000 of them: their mean
// (the iteration time, also mean_start_ms) and the slowest (worst_start_ms),
// since one start that waits is a dropped frame however fast the others are.
void BM_StartTwoMidiTracks(benchmark::State& state) {
  if (!std::filesystem::exists(BgmSoundFontPath())) {
    state.SkipWithError("no soundfont installed");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  CScratchScenario scenario;
  scenario.Write("one.mid", OneNoteMidi());
  scenario.Write("two.mid", OtherNoteMidi());
  if (!InitSound()) {
    state.SkipWithError("no audio device");
    return;
  }
  double start = NowMs();
  InitBgm();
  const double startUpMs = NowMs() - start;
  start = NowMs();
  PlayBgm("one.mid", true);
  const double firstStartMs = NowMs() - start;
  const bool loaded = WaitForMidiSoundFont(30000);
  double worstMs = 0.0;
  double totalMs = 0.0;
  bool second = true;
  for (auto _ : state) {
    start = NowMs();
    PlayBgm(second ? "two.mid" : "one.mid", true);
    const double blocked = NowMs() - start;
    worstMs = blocked > worstMs ? blocked : worstMs;
    totalMs += blocked;
    state.SetIterationTime(blocked / 1000.0);
    second = !second;
  }
  ShutdownBgm();
  ShutdownSound();
  if (!loaded) state.SkipWithError("the soundfont did not load");
  state.counters["startup_ms"] = startUpMs;
  state.counters["first_start_ms"] = firstStartMs;
  state.counters["mean_start_ms"] = state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0.0;
  state.counters["worst_start_ms"] = worstMs;
}
BENCHMARK(BM_StartTwoMidiTracks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10000);

}  // namespace
