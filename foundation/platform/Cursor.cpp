/*
 * Keeps a signed show count that changes even while SDL's video is down; SDL is told only when it
 * is up.
 */
#include "foundation/platform/Cursor.h"

#include <SDL.h>

namespace {
int g_CursorCounter = 0;
}

int ShowCursor(bool show) {
  g_CursorCounter += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_CursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return g_CursorCounter;
}

bool IsCursorShown() { return g_CursorCounter >= 0; }

void ResetCursorCounter() { g_CursorCounter = 0; }
