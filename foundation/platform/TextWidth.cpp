/*
 * Adds up glyph advances over a terminated copy of the bytes, so the walk ends at length or at an
 * earlier zero byte; a character without a glyph adds nothing.
 */
#include "foundation/platform/TextWidth.h"

#include <string>

#include "foundation/core/Cp932.h"
#include "foundation/platform/FontGlyphSource.h"

int MeasureTextWidth(IGlyphSource* font, const char* text, std::size_t length) {
  if (!font || !text) return 0;
  std::string part(text, length);
  CGlyph glyph;
  int width = 0;
  for (const char* p = part.c_str(); *p;) {
    const char* next = NextChar(p);
    unsigned code = static_cast<unsigned char>(p[0]);
    if (next - p == 2) code = code * 256u + static_cast<unsigned char>(p[1]);
    p = next;
    if (font->GetGlyph(code, glyph)) width += glyph.advance;
  }
  return width;
}
