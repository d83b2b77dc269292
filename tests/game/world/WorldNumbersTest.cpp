// The world's narrowing rules: saturating, never wrapping, NaN as 0; and the
// byte order of record names.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "foundation/core/NamedNode.h"
#include "game/world/WorldNumbers.h"

namespace {

TEST(WorldNumbersTest, NarrowingSaturatesAndRoundsHalfAwayFromZero) {
  // The low 32 bits of 2^40 are all zero, so a plain narrowing would give 0 instead of the limit.
  EXPECT_EQ(ClampToInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
  EXPECT_EQ(ClampToInt(-(std::int64_t{1} << 40)), std::numeric_limits<int>::min());
  EXPECT_EQ(SaturateToInt(std::nan("")), 0);
  EXPECT_EQ(SaturateToInt(1e30), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturateToInt(-1e30), std::numeric_limits<int>::min());
  // Drops the fraction towards zero, where both floor and rounding to nearest would give -3.
  EXPECT_EQ(SaturateToInt(-2.9), -2);
  struct Case {
    float value;
    int rounded;
  };
  // Rounding half to even would turn 2.5 into 2 and -0.5 into 0, so these cases tell the two rules
  // apart.
  for (Case c : {Case{1.5f, 2}, Case{-0.5f, -1}, Case{0.49f, 0}, Case{-1.49f, -1}, Case{2.5f, 3}, Case{1e20f, 2147483647}}) {
    EXPECT_EQ(RoundHalfAway(c.value), c.rounded) << c.value;
  }
  EXPECT_EQ(SaturateToFloat(1e300), FLT_MAX);
  EXPECT_EQ(SaturateToFloat(-1e300), -FLT_MAX);
  EXPECT_EQ(SaturateToFloat(2.5), 2.5f);
}

TEST(WorldNumbersTest, NamesCompareAsUnsignedBytesWithAPrefixFirst) {
  // Byte 0x82 is negative as a signed char and would then sort before 'Z', which is 0x5A.
  CNamedNode ascii("Zed"), kana("\x82\xa0"), prefix("Fire"), longer("Fireball");
  EXPECT_LT(CompareRecordNames(&ascii, &kana), 0);
  EXPECT_GT(CompareRecordNames(&kana, &ascii), 0);
  EXPECT_LT(CompareRecordNames(&prefix, &longer), 0);
  EXPECT_EQ(CompareRecordNames(&prefix, &prefix), 0);
  EXPECT_LT(CompareRecordNames(nullptr, &prefix), 0);
}

}  // namespace
