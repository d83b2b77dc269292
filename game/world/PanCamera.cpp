/*
 * Moves the map view between two camera origins in one blocking loop that draws and presents a
 * picture per pass. Each pass pumps messages, stores the interpolated origin in the shared camera
 * globals, renders the map there, tints it, and adds particles and texts before the flip. The
 * globals are left at the end point.
 */
#include "game/world/PanCamera.h"

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessagePump.h"
#include "game/world/Effects.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"

namespace {

// The glide's position of picture i; frames 0 stands at the end point.
int Step(int from, int to, int i, int frames) {
  if (frames == 0) return to;
  // The 64-bit sum cannot overflow, and the division drops fractions: from 0 to 10 in 4 frames,
  // picture 1 stands at 2.
  const long long v = static_cast<long long>(from) * (frames - i) + static_cast<long long>(to) * i;
  return static_cast<int>(v / frames);
}

}  // namespace

int PanTintLevel(int mode, int i, int frames) {
  // Zero frames count as picture 1 of 1, which avoids dividing by zero and gives the end level,
  // such as 128 for mode 1 and 255 for mode -1.
  const int f = frames == 0 ? 1 : frames;
  const int j = frames == 0 ? 1 : i;
  switch (mode) {
    case -2: return 128 * (f - j) / f;
    case -1: return 128 + 127 * j / f;
    case 1: return 255 - 127 * j / f;
    case 2: return 128 * j / f;
    default: return -1;
  }
}

void PanCamera(int x0, int y0, int x1, int y1, int frames, int mode) {
  if (frames < 0) return;
  for (int i = 0; i <= frames; ++i) {
    PeekAllMessage();
    g_CameraX = Step(x0, x1, i, frames);
    g_CameraY = Step(y0, y1, i, frames);
    if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
    const int level = PanTintLevel(mode, i, frames);
    if (g_Screen && level >= 0) {
      if (mode == 1 || mode == -1) {
        g_Screen->EffectDarkness(level);
      } else {
        g_Screen->EffectLightness(level);
      }
    }
    if (i == frames) SaveScreenTo(1);
    DrawParticles(1);
    DrawPopupTexts(1);
    SyncFrame();
    FlipScreen();
  }
}
