#include "tools/lib/ChipPictures.h"

#include <utility>

#include "foundation/graphics/Dib.h"

void DrawOutlinedChip(CDib& sheet, int x, int y, int w, int h, std::uint32_t colour, std::uint32_t key) {
  sheet.FillRect(x, y, w, h, static_cast<int>(colour));
  sheet.DrawRect(x, y, w, h, static_cast<int>((colour >> 1) & 0x7F7F7F));
  for (const auto& [cx, cy] : {std::pair{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}}) {
    sheet.FillRect(cx, cy, 1, 1, static_cast<int>(key));
  }
}
