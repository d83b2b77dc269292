#pragma once
// How wide a Shift-JIS text draws: the sum of its glyphs' advances, stepping
// over double-byte characters as the text drawing does.

#include <cstddef>

class IGlyphSource;

// The width of the first length bytes of text; 0 without a font.
int MeasureTextWidth(IGlyphSource* font, const char* text, std::size_t length);
