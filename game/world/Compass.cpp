#include "game/world/Compass.h"

#include <cstdint>

#include "foundation/platform/MainWindow.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/world/ViewState.h"
#include "game/world/WorldNumbers.h"

namespace {

constexpr int kTile = 16;
constexpr int kFaceSize = 128;

// A picture drawn inside a window at (16, 16) of its frame: the window's
// contents are plain, so stamping over the drawn window on the screen gives
// the same pixels as stamping into the window picture before drawing it.
// Key pixels leave the window showing.
void StampInWindow(const CMessageWindow& window, const CDib& sheet, std::int64_t sx, std::int64_t sy, int w, int h) {
  if (!g_Screen) return;
  // A source beyond the int range lies outside the sheet: nothing to draw.
  if (sx < 0 || sy < 0 || sx > sheet.GetWidth() || sy > sheet.GetHeight()) return;
  sheet.PlainStamp(g_Screen, kTile * window.GetX() + kTile, kTile * window.GetY() + kTile, static_cast<int>(sx),
                   static_cast<int>(sy), w, h);
}

}  // namespace

void ShowCompass() {
  g_CompassWindow.Open();
  g_CompassWindow.Render();
  StampInWindow(g_CompassWindow, g_CompassSheet, 0, 32LL * g_ViewDir, 64, 32);
}

bool DrawFaceWindow(CMessageWindow* window, int x, int y, int face) {
  if (face < 1 || !window) return false;
  window->Init(x, y, 8, 8, 1);
  window->Open();
  window->Render();
  const std::int64_t index = static_cast<std::int64_t>(face) - 1;
  StampInWindow(*window, g_FaceSheet, kFaceSize * (index % 5), kFaceSize * (index / 5), kFaceSize, kFaceSize);
  return true;
}
