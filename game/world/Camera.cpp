#include "game/world/Camera.h"

#include <cstdint>

#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessagePump.h"
#include "game/world/Chara.h"
#include "game/world/Compass.h"
#include "game/world/Effects.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Map.h"

void CenterCameraOnPoint(float x, float y, float level) {
  int sx = 0, sy = 0;
  if (g_Map) {
    g_Map->WorldToScreen(sx, sy, x, y, level, 0, 0, g_ViewDir);
  } else {
    // Without a map there is nothing to turn: the unturned projection.
    sx = SaturateToInt((static_cast<double>(x) - y) * 20.0);
    sy = SaturateToInt((static_cast<double>(x) + y + 1.0 - level) * 10.0);
  }
  g_CameraX = ClampToInt(320LL - sx);
  g_CameraY = ClampToInt(240LL - sy);
}

void SetViewDirection(int dir, bool recentre) {
  g_ViewDir = dir & 3;
  if (recentre && g_ControlledChara) g_ControlledChara->CenterCamera();
}

void DrawPlayFrame(int flags) {
  const int advance = flags & kScrollAdvance;
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, advance);
  DrawParticles(advance);
  DrawStreaks(advance);
  DrawPopupTexts(advance);
  if (flags & kScrollCompass) ShowCompass();
  if (flags & kScrollMiniStatus) ShowMiniStatus();
}

namespace {

// ((frames - k) * a + k * b) / frames, truncating; formed in 64 bits since
// scripts hand in any origin.
int Between(int a, int b, int k, int frames) {
  return ClampToInt((static_cast<std::int64_t>(frames - k) * a + static_cast<std::int64_t>(k) * b) / frames);
}

void ShowStep(int flags) {
  DrawPlayFrame(flags);
  SyncFrame();
  FlipScreen();
}

}  // namespace

void ScrollCamera(int x0, int y0, int x1, int y1, int frames, int flags) {
  const bool same = x0 == x1 && y0 == y1;
  if (same) {
    // One frame at the point; below one frame the formula would divide by
    // zero, and the point is where it would end anyway.
    PeekAllMessage();
    g_CameraX = x1;
    g_CameraY = y1;
    ShowStep(flags);
    return;
  }
  for (int k = 1; k <= frames; ++k) {
    PeekAllMessage();
    g_CameraX = Between(x0, x1, k, frames);
    g_CameraY = Between(y0, y1, k, frames);
    ShowStep(flags);
  }
}
