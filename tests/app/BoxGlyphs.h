#pragma once
// Boxes for every glyph, patterned by its code, so that texts show in the
// pictures of whole-program tests without any font of the machine.

#include <cstdint>

#include "foundation/platform/FontGlyphSource.h"

class CBoxGlyphs : public IGlyphSource {
 public:
  int GetAscent() override { return 12; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    glyph = CGlyph();
    const bool wide = code > 0xFF;
    glyph.advance = static_cast<std::int16_t>(wide ? 12 : 7);
    if (code == ' ') return true;
    glyph.width = wide ? 10 : 5;
    glyph.height = 9;
    glyph.originY = 9;
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x) glyph.levels.push_back(((code >> ((x + 3 * y) % 16)) & 1) ? 64 : 16);
    return true;
  }
};
