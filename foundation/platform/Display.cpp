#include "foundation/platform/Display.h"

#include <SDL.h>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/MainWindow.h"

void InitDisplay() {
  // SDL starts with text input on; the game reads keys by polling.
  SDL_StopTextInput();
}

void FlipScreen() {
  if (g_MainWindow) g_MainWindow->Present();
  ServiceSoundStart();
}
