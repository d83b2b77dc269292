/*
 * Draws simple chip shapes straight into a sheet with filled and outlined rectangles; later calls
 * paint over earlier ones, so the key-coloured corners come last.
 */
#include "tools/lib/ChipPictures.h"

#include <cmath>
#include <utility>

#include "foundation/graphics/Dib.h"

void DrawOutlinedChip(CDib& sheet, int x, int y, int w, int h, std::uint32_t colour, std::uint32_t key) {
  sheet.FillRect(x, y, w, h, static_cast<int>(colour));
  // The mask drops bits shifted in from the neighbouring channel: 0xFF00FF becomes 0x7F007F.
  sheet.DrawRect(x, y, w, h, static_cast<int>((colour >> 1) & 0x7F7F7F));
  for (const auto& [cx, cy] : {std::pair{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}}) {
    sheet.FillRect(cx, cy, 1, 1, static_cast<int>(key));
  }
}

void DrawEllipse(CDib& sheet, int cx, int cy, int rx, int ry, int colour) {
  for (int r = -ry; r <= ry; ++r) {
    const double f = 1.0 - static_cast<double>(r * r) / (ry * ry);
    // Half the row's width, rounded: rx 4, ry 2, r 1 gives 3, so six pixels. At r = ±ry it is 0
    // and nothing is drawn.
    const int half = static_cast<int>(rx * std::sqrt(f > 0 ? f : 0) + 0.5);
    if (half > 0) sheet.FillRect(cx - half, cy + r, 2 * half, 1, colour);
  }
}
