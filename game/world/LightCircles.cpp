/*
 * Fills the shared brush array, one picture for each diameter from 1 up, with discs that fade from
 * the middle to the rim.
 */
#include "game/world/LightCircles.h"

#include <cmath>
#include <cstdint>

#include "game/world/WorldCalls.h"

std::array<CDib, kLightCircleCount> g_LightCircles;

namespace {

void BuildCircle(CDib& picture, int n) {
  picture.Create(n, n);
  picture.colorKey = kLightCircleKey;
  if (picture.IsEmpty()) return;
  if (n == 1) {
    // The formula would divide by a radius of 0: the one pixel is black.
    picture.Row(0)[0] = 0;
    return;
  }
  const double r = (n - 1) * 0.5;
  for (int py = 0; py < n; ++py) {
    std::uint32_t* row = picture.Row(py);
    for (int px = 0; px < n; ++px) {
      // The squared height of a half ball over this pixel. With n = 3, r is 1: the centre gives 1
      // and grey 255, a side pixel 0 and black, a corner -1 and the key.
      const double d2 = r * r - (px - r) * (px - r) - (py - r) * (py - r);
      if (d2 >= 0.0) {
        const auto g = static_cast<std::uint32_t>(static_cast<int>(255.0 * std::sqrt(d2) / r) & 255);
        row[px] = g * 0x010101u;
      } else {
        row[px] = kLightCircleKey;
      }
    }
  }
}

}  // namespace

void CreateLightCircles() {
  NoteWorldCall("CreateLightCircles");
  for (int n = 1; n <= kLightCircleCount; ++n) BuildCircle(g_LightCircles[n - 1], n);
}
