// The per-frame cost of the platform shell: pumping an empty queue (with the
// input poll and a pad) and presenting the back buffer, under SDL's dummy
// drivers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"

namespace {

// The main window of the benchmarks, opened once.
CMainWindow* OpenMainWindow() {
  static CMainWindow* window = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetInstanceLockSuffix(("-bench-" + std::to_string(getpid())).c_str());
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
    RegisterMainWindowClass(nullptr);
    return new CMainWindow(nullptr, "");
  }();
  return window;
}

void BM_PeekAllMessageEmptyQueueWithPad(benchmark::State& state) {
  OpenMainWindow();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 32, 0);
  InitJoystick();
  for (auto _ : state) PeekAllMessage();
  SDL_JoystickDetachVirtual(device);
  InitJoystick();
}
BENCHMARK(BM_PeekAllMessageEmptyQueueWithPad);

void BM_PresentBackBuffer(benchmark::State& state) {
  CMainWindow* window = OpenMainWindow();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) g_Screen->Row(y)[x] = static_cast<std::uint32_t>(x * 3 + y * 5) & 0xFFFFFF;
  }
  for (auto _ : state) window->Present();
}
BENCHMARK(BM_PresentBackBuffer);

}  // namespace
