/*
 * Checks CDib's StretchStamp, which scales a source rectangle onto a destination rectangle, either
 * by nearest pixel or, with the last argument true, by averaging. Most cases fill the source with
 * Distinct, so that a destination pixel tells which source pixel it came from. Mirroring, cutting,
 * empty and extreme extents and stretching a picture onto itself are each tested separately.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::At;
using picture_test::Make;
using picture_test::PixelsOf;

// The low byte, 3 * (x + 1), gives the column and the third byte adds the row. Values stay unique
// and nonzero for the small pictures used here, at most 6 x 6.
std::uint32_t Distinct(int x, int y) { return static_cast<std::uint32_t>(0x010203 * (x + 1) + 0x300000 * y); }

TEST(StretchTest, NearestEnlargementRepeatsEachPixel) {
  CDib src, dst(12, 9);
  Make(src, 4, 3, Distinct);
  src.StretchStamp(&dst, 0, 0, 12, 9, 0, 0, 4, 3, false);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(At(dst, x, y), Distinct(x / 3, y / 3)) << x << "," << y;
}

TEST(StretchTest, SmoothShrinkAveragesEachBlockRoundingDown) {
  CDib src, dst(2, 2);
  // Neither channel overflows: the low one reaches 5 * 40 + 5 * 3 = 215. The first 3 x 3 block
  // averages 387 / 9 = 43 there and 18 / 9 = 2 in the high one.
  Make(src, 6, 6, [](int x, int y) { return static_cast<std::uint32_t>((x * 40 + y * 3) | ((x + y) << 16)); });
  src.StretchStamp(&dst, 0, 0, 2, 2, 0, 0, 6, 6, true);
  for (int by = 0; by < 2; ++by)
    for (int bx = 0; bx < 2; ++bx) {
      std::uint32_t sum[3] = {0, 0, 0};
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          for (int n = 0; n < 3; ++n) sum[n] += (At(src, bx * 3 + x, by * 3 + y) >> (8 * n)) & 0xFF;
      const std::uint32_t expected = (sum[0] / 9) | ((sum[1] / 9) << 8) | ((sum[2] / 9) << 16);
      EXPECT_EQ(At(dst, bx, by), expected) << bx << "," << by;
    }
}

TEST(StretchTest, NegativeExtentMirrors) {
  CDib src, dst(4, 1);
  Make(src, 4, 1, Distinct);
  // x + w to x - 1: columns 0..3, mirrored.
  src.StretchStamp(&dst, 4, 0, -4, 1, 0, 0, 4, 1, false);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(dst, x, 0), Distinct(3 - x, 0));
  // Both extents negative: not mirrored.
  src.StretchStamp(&dst, 4, 1, -4, -1, 4, 1, -4, -1, true);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(dst, x, 0), Distinct(x, 0));
}

TEST(StretchTest, CutAtThePictureNotTheClipAndIgnoresTheKey) {
  CDib src, dst(6, 6);
  Make(src, 4, 4, Distinct);
  src.colorKey = static_cast<int>(Distinct(0, 0));
  // This clip would admit only pixel (2, 2), so the writes checked at (3, 0) and (5, 5) show that
  // it is not applied.
  dst.clip = CClipRect{2, 2, 3, 3};
  src.StretchStamp(&dst, 3, -2, 8, 8, 0, 0, 4, 4, false);
  // Destination (3 + i, -2 + j) samples source (i / 2, j / 2).
  EXPECT_EQ(At(dst, 3, 0), Distinct(0, 1));
  EXPECT_EQ(At(dst, 5, 5), Distinct(1, 3));
  EXPECT_EQ(At(dst, 2, 0), 0u);
  src.StretchStamp(&dst, 0, 0, 1, 1, 0, 0, 1, 1, false);
  EXPECT_EQ(At(dst, 0, 0), Distinct(0, 0));  // the key colour is copied too
}

TEST(StretchTest, SamplesOutsideTheSourceLeaveTheDestination) {
  CDib src, dst;
  Make(src, 4, 4, Distinct);
  Make(dst, 8, 1, [](int, int) { return 0xEEEEEEu; });
  // Source columns -2..5: the first two and last two fall outside.
  src.StretchStamp(&dst, 0, 0, 8, 1, -2, 0, 8, 1, false);
  EXPECT_EQ(At(dst, 0, 0), 0xEEEEEEu);
  EXPECT_EQ(At(dst, 1, 0), 0xEEEEEEu);
  EXPECT_EQ(At(dst, 2, 0), Distinct(0, 0));
  EXPECT_EQ(At(dst, 5, 0), Distinct(3, 0));
  EXPECT_EQ(At(dst, 6, 0), 0xEEEEEEu);
}

TEST(StretchTest, ZeroAndExtremeExtentsAreSafe) {
  CDib src, dst;
  Make(src, 5, 5, Distinct);
  Make(dst, 7, 7, [](int, int) { return 1u; });
  const std::vector<std::uint32_t> before = PixelsOf(dst);
  // A zero extent on either side, destination width here and source height next, must leave the
  // picture untouched.
  src.StretchStamp(&dst, 0, 0, 0, 7, 0, 0, 5, 5, false);
  src.StretchStamp(&dst, 0, 0, 7, 7, 0, 0, 5, 0, true);
  EXPECT_EQ(PixelsOf(dst), before);
  // The results of these calls are not compared; each has only to return.
  const int values[] = {INT_MIN, -1, 1, INT_MAX};
  for (int a : values)
    for (int b : values) {
      src.StretchStamp(&dst, a, 0, b, 7, 0, 0, 5, 5, true);
      src.StretchStamp(&dst, 0, a, 7, b, 0, 0, 5, 5, false);
      src.StretchStamp(&dst, 0, 0, 7, 7, a, 0, b, 5, true);
      src.StretchStamp(&dst, 0, 0, 7, 7, 0, a, 5, b, false);
    }
  src.StretchStamp(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, false);
}

TEST(StretchTest, OntoItselfReadsThePictureAsItWas) {
  CDib dib, expected, copy;
  Make(dib, 6, 6, Distinct);
  Make(copy, 6, 6, Distinct);
  Make(expected, 6, 6, Distinct);
  copy.StretchStamp(&expected, 0, 0, 6, 6, 0, 0, 3, 3, false);
  // At twice the size, (1, 0) takes source (0, 0) and (2, 0) takes source (1, 0). Working in place
  // would already have overwritten that source pixel, so the result is compared with a stretch
  // from a separate copy.
  dib.StretchStamp(&dib, 0, 0, 6, 6, 0, 0, 3, 3, false);
  EXPECT_EQ(PixelsOf(dib), PixelsOf(expected));
}

}  // namespace
