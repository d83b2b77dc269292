#include "foundation/platform/Display.h"

#include <SDL.h>

#include <utility>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/MainWindow.h"

void InitDisplay() {
  // SDL starts with text input on; the game reads keys by polling.
  SDL_StopTextInput();
}

namespace {

std::function<void()> g_AfterNextFlip;

}  // namespace

void FlipScreen() {
  if (g_MainWindow) g_MainWindow->Present();
  ServiceSoundStart();
  // Taken out first: the step may flip again.
  if (std::function<void()> step = std::exchange(g_AfterNextFlip, {})) step();
}

void RunAfterNextFlip(std::function<void()> step) { g_AfterNextFlip = std::move(step); }
