#include "game/ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"
#include "game/kit/MessageWindow.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

// Beyond this distance on either axis a pixel is outside the widest part of
// the ring (b never exceeds 8.5, and a is at least the larger distance - 10).
constexpr int kRingReach = 19;
constexpr int kPictureSize = 256;

// The blend weight of the shade at a distance; 0 outside the ring.
double ShadeWeight(int dx, int dy) {
  const double a = std::sqrt(static_cast<double>(dx * dx + dy * dy)) - 10.0;
  // The offsets are whole pixels, so the widening divides as integers: it is
  // 8.5 on the diagonals, 2.5, 1.5 beside them and 0.5 elsewhere.
  const double b = 8 / (3 * std::abs(dx - dy) + 1) + 0.5;
  const double d = b * b - a * a;
  return d > 0.0 ? std::sqrt(d) / b : 0.0;
}

int Blend(std::uint32_t pixel, std::uint32_t shade, int shift, double w) {
  const double p = static_cast<double>((pixel >> shift) & 0xFF);
  const double s = static_cast<double>((shade >> shift) & 0xFF);
  return static_cast<int>(p * (1.0 - w) + s * w);
}

// The current map's picture from the scenario's DATA folder; false when the
// name leads nowhere or the file does not load.
bool LoadMapPicture(CDib& picture) {
  if (!g_Map || !g_Scenario) return false;
  std::optional<std::string> path = ResolveScenarioFile(g_DataDir, ScenarioFolder::Data, g_Map->m_Picture.GetText());
  if (!path || !picture.LoadFile(path->c_str())) return false;
  picture.Unscramble(g_Scenario->m_KeyTitle.GetText());
  picture.colorKey = static_cast<int>(CScenario::GetColorKey());
  return true;
}

}  // namespace

void ShadeMapView(CDib& picture, int cx, int cy, std::uint32_t shade) {
  if (picture.IsEmpty()) return;
  // Only the square around the centre can change; the rest is left alone.
  const int x0 = static_cast<int>(std::max<long long>(0, static_cast<long long>(cx) - kRingReach));
  const int y0 = static_cast<int>(std::max<long long>(0, static_cast<long long>(cy) - kRingReach));
  const int x1 = static_cast<int>(std::min<long long>(picture.GetWidth() - 1, static_cast<long long>(cx) + kRingReach));
  const int y1 = static_cast<int>(std::min<long long>(picture.GetHeight() - 1, static_cast<long long>(cy) + kRingReach));
  const std::uint32_t key = static_cast<std::uint32_t>(picture.colorKey);
  for (int py = y0; py <= y1; ++py) {
    std::uint32_t* row = picture.Row(py);
    for (int px = x0; px <= x1; ++px) {
      const std::uint32_t pixel = row[px] & 0xFFFFFF;
      if (picture.colorKey >= 0 && pixel == key) continue;
      const double w = ShadeWeight(std::abs(px - cx), std::abs(py - cy));
      if (w <= 0.0) continue;
      row[px] = static_cast<std::uint32_t>(Blend(pixel, shade, 16, w) << 16 | Blend(pixel, shade, 8, w) << 8 |
                                           Blend(pixel, shade, 0, w));
    }
  }
}

void ShowMapView(int x, int y) {
  CMessageWindow view;
  view.Init(x, y, 16, 16, kWindowTranslucent);
  view.Open();
  CDib picture;
  // A picture that is missing or does not load leaves the window empty; the
  // name still follows.
  if (LoadMapPicture(picture)) {
    int cx = 0, cy = 0;
    g_Map->GetViewCenter(cx, cy);
    ShadeMapView(picture, cx, cy, CScenario::GetColorMapViewShade());
    picture.PlainStamp(&view.Picture(), 16, 16, 0, 0, kPictureSize, kPictureSize);
  }
  view.Render();

  CMessageWindow name;
  name.Init(x, y + 18, 16, 5, kWindowTranslucent);
  name.PushString(g_Map ? g_Map->m_Name.GetText() : "", CScenario::GetTextColor(), 0);
  name.Open();
  name.Message(false);
  name.Close();
  view.Close();
}
