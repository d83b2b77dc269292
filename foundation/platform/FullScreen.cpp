#include "foundation/platform/FullScreen.h"

// For now the switch only remembers the state; the display mode change comes
// with the screen services.
namespace {
bool g_FullScreen = false;
}

bool SetFullScreen(bool on) {
  g_FullScreen = on;
  return true;
}

bool IsFullScreen() { return g_FullScreen; }
