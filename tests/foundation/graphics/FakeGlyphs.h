#pragma once
// A glyph source with fixed boxes and levels, so that text placement and
// blending can be checked to the pixel.

#include <map>
#include <vector>

#include "foundation/platform/FontGlyphSource.h"

class CFakeGlyphs : public IGlyphSource {
 public:
  int ascent = 10;
  std::map<unsigned, CGlyph> glyphs;
  std::vector<unsigned> asked;  // every code fetched, in order

  int GetAscent() override { return ascent; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    asked.push_back(code);
    auto it = glyphs.find(code);
    if (it == glyphs.end()) return false;
    glyph = it->second;
    return true;
  }

  // A w x h box of one level at an origin, with an advance.
  void Add(unsigned code, int w, int h, int ox, int oy, int advance, int level) {
    CGlyph g;
    g.width = w;
    g.height = h;
    g.originX = ox;
    g.originY = oy;
    g.advance = static_cast<std::int16_t>(advance);
    g.levels.assign(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(level));
    glyphs[code] = g;
  }

  // The standard set: '|' is 1 x 12 (line height 12), 'A' 3 x 4 at (1, 8),
  // spaces with advances, a double-byte character and graded levels.
  static CFakeGlyphs Standard() {
    CFakeGlyphs f;
    f.Add('|', 1, 12, 0, 10, 4, 64);
    f.Add('A', 3, 4, 1, 8, 5, 64);
    f.Add(' ', 0, 0, 0, 0, 6, 0);
    f.Add(0x8140, 2, 2, 0, 8, 16, 0);  // the full-width space: a blank box
    f.Add(0x82A0, 2, 3, 0, 9, 16, 64);  // "あ"
    CGlyph grades;
    grades.width = 5;
    grades.height = 1;
    grades.originY = 10;
    grades.advance = 5;
    grades.levels = {0, 16, 32, 64, 65};
    f.glyphs['g'] = grades;
    return f;
  }
};
