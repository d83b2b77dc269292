// Drawing Shift-JIS text from a glyph source: each glyph's grey levels blend
// the colour into the picture.

#include <algorithm>

#include "foundation/core/Cp932.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/StampRows.h"
#include "foundation/platform/FontGlyphSource.h"

namespace {

constexpr unsigned kLineFeed = 10;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kBar = '|';  // its black box's height is the line height
// The strength that stands for opaque.
constexpr int kOpaque = 256;

}  // namespace

int CDib::DrawText(int x, int y, const char* text, IGlyphSource* font, int colour, int alpha) {
  if (alpha < 1) return 0;
  if (IsEmpty() || text == nullptr || font == nullptr) return 1;
  const std::int64_t ascent = font->GetAscent();
  CGlyph glyph;
  const std::int64_t lineHeight = font->GetGlyph(kBar, glyph) ? glyph.height : 0;
  const auto c = static_cast<std::uint32_t>(colour);
  const auto strength = static_cast<std::uint32_t>(std::min(alpha, kOpaque));
  const TextRowLoop blendRow = StampRows().text;

  std::int64_t penX = x;
  std::int64_t penY = y;
  for (const char* p = text; *p != '\0';) {
    const char* next = NextChar(p);
    const auto lead = static_cast<unsigned char>(p[0]);
    unsigned code = lead;
    if (next - p == 2) {
      code = lead * 256u + static_cast<unsigned char>(p[1]);
    } else if (IsLeadByte(lead)) {
      break;  // a lead byte cut off by the end of the text
    }
    p = next;
    if (code == kLineFeed) {
      penX = x;
      penY += lineHeight;
      continue;
    }
    if (!font->GetGlyph(code, glyph)) continue;
    const bool wellFormed = glyph.width >= 0 && glyph.height >= 0 &&
                            glyph.levels.size() >= static_cast<std::size_t>(glyph.width) * glyph.height;
    if (code != kSpace && wellFormed) {
      // The box is cut to the picture, not to the clip rectangle.
      const std::int64_t left = penX + glyph.originX;
      const std::int64_t top = penY + ascent - glyph.originY;
      const std::int64_t i0 = std::max<std::int64_t>(0, -left);
      const std::int64_t i1 = std::min<std::int64_t>(glyph.width, width_ - left);
      const std::int64_t j0 = std::max<std::int64_t>(0, -top);
      const std::int64_t j1 = std::min<std::int64_t>(glyph.height, height_ - top);
      for (std::int64_t j = j0; j < j1 && i0 < i1; ++j) {
        const std::uint8_t* levels = glyph.levels.data() + j * glyph.width;
        blendRow(Row(static_cast<int>(top + j)) + (left + i0), levels + i0, static_cast<std::size_t>(i1 - i0), c,
                 strength);
      }
    }
    penX += glyph.advance;
  }
  return 1;
}
