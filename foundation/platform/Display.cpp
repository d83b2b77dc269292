#include "foundation/platform/Display.h"

#include <SDL.h>

#include "foundation/platform/MainWindow.h"

namespace {
CMainWindow* g_DisplayWindow = nullptr;
}  // namespace

void InitDisplay(CMainWindow* window) {
  g_DisplayWindow = window;
  // SDL starts with text input on; the game reads keys by polling.
  SDL_StopTextInput();
}

CMainWindow* GetDisplayWindow() { return g_DisplayWindow; }

void FlipScreen() {
  if (g_MainWindow) g_MainWindow->Present();
}
