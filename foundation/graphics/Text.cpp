// Drawing Shift-JIS text from a glyph source: each glyph's grey levels blend
// the colour into the picture.

#include <algorithm>

#include "foundation/core/Cp932.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontGlyphSource.h"

namespace {

constexpr unsigned kLineFeed = 10;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kBar = '|';  // its black box's height is the line height
constexpr int kMaxLevel = 64;

// (d(256 - a) + c a)/256 in each channel; the destination's top byte stays.
std::uint32_t BlendLevel(std::uint32_t d, std::uint32_t c, std::uint32_t a) {
  const std::uint32_t rb = (((d & 0xFF00FF) * (256 - a) + (c & 0xFF00FF) * a) >> 8) & 0xFF00FF;
  const std::uint32_t g = (((d & 0x00FF00) * (256 - a) + (c & 0x00FF00) * a) >> 8) & 0x00FF00;
  return (d & 0xFF000000u) | rb | g;
}

}  // namespace

int CDib::DrawText(int x, int y, const char* text, IGlyphSource* font, int colour, int alpha) {
  if (alpha < 1) return 0;
  if (IsEmpty() || text == nullptr || font == nullptr) return 1;
  const std::int64_t ascent = font->GetAscent();
  CGlyph glyph;
  const std::int64_t lineHeight = font->GetGlyph(kBar, glyph) ? glyph.height : 0;
  const auto c = static_cast<std::uint32_t>(colour);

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
      for (std::int64_t j = j0; j < j1; ++j) {
        const std::uint8_t* levels = glyph.levels.data() + j * glyph.width;
        std::uint32_t* row = Row(static_cast<int>(top + j));
        for (std::int64_t i = i0; i < i1; ++i) {
          const int g = levels[i];
          if (g == 0 || g > kMaxLevel) continue;
          const int a = alpha >= 256 ? g * 4 : g * alpha / 64;
          row[left + i] = BlendLevel(row[left + i], c, static_cast<std::uint32_t>(a));
        }
      }
    }
    penX += glyph.advance;
  }
  return 1;
}
