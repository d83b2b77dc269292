#pragma once
// Helpers of the picture tests: pictures filled by a rule, pixel access,
// bitmap files built byte by byte, and golden pictures.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"

namespace picture_test {

// Sets every pixel of the picture from a rule of its position.
void Fill(CDib& dib, const std::function<std::uint32_t(int x, int y)>& rule);
// A new picture filled by a rule.
void Make(CDib& dib, int w, int h, const std::function<std::uint32_t(int x, int y)>& rule);
std::uint32_t At(const CDib& dib, int x, int y);
// All pixels, row by row.
std::vector<std::uint32_t> PixelsOf(const CDib& dib);
// The positions of the pixels that differ from the background, as "x,y" texts sorted by row.
std::vector<std::string> SetPixels(const CDib& dib, std::uint32_t background);

// A bitmap file in memory: the 54-byte headers, then (for 8 bits) the colour
// table, then the rows as given. The fields can be spoilt after building.
struct BitmapBytes {
  std::vector<unsigned char> bytes;
  void Put32(std::size_t at, std::uint32_t v);
  void Put16(std::size_t at, std::uint16_t v);
};
// rows: each stored row's bytes (padding included), bottom row first.
BitmapBytes BuildBitmap(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                        const std::vector<std::vector<unsigned char>>& rows);

// Compares the picture's low 24 bits with tests/data/graphics/<name>.bmp. With
// LUMOX_UPDATE_GOLDENS=1 in the environment it rewrites the golden instead. On
// a mismatch it writes <name>-actual.bmp and <name>-diff.bmp into
// golden-failures/ of the working folder (the build folder under ctest).
void ExpectMatchesGolden(const CDib& actual, const std::string& name);

}  // namespace picture_test
