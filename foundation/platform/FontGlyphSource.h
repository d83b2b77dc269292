#pragma once
// What text drawing needs of a font: the ascent, and per character its glyph
// as grey levels. The FreeType font (Font.h) is one source; tests use fakes
// with fixed boxes and levels.

#include <cstdint>
#include <vector>

// One glyph: the black box (the inked rectangle) of width x height levels,
// row by row from the top, each 0 (no ink) to 64 (full ink).
struct CGlyph {
  int width = 0;
  int height = 0;
  // The box's top-left corner relative to the pen on the baseline, y up.
  int originX = 0;
  int originY = 0;
  // How far the pen moves on.
  std::int16_t advance = 0;
  std::vector<std::uint8_t> levels;
};

class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  // Pixels from the top of a line to the baseline.
  virtual int GetAscent() = 0;
  // The glyph of a code: a double-byte character as lead * 256 + trail, a
  // single byte as its unsigned value. False when there is none; the
  // character then draws nothing and does not advance.
  virtual bool GetGlyph(unsigned code, CGlyph& glyph) = 0;
};
