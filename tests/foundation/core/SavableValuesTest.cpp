/*
 * Checks the value a growth curve gives for a level, and its storage in a file. The storage tests
 * compare with bytes written by hand, so saving and loading are each held against the layout and
 * not just against each other. A last test breaks a load off halfway and looks at what was read by
 * then.
 */
#include "foundation/core/SavableValues.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"

namespace {

TEST(GrowthParamTest, ValueAtFollowsTheCurve) {
  struct Case {
    int min, max;
    float curve;
    int level, maxLevel;
    double value;
  };
  // The rows fit min + (max - min) * ((level - 1) / (maxLevel - 1)) ^ curve: level 6 of 11 gives
  // 0.5, squared 0.25, so 10 + 90 * 0.25 = 32.5. Level 12 of 10 goes past max. A maxLevel of 1 or
  // 0, or the root of a negative fraction, gives min.
  const Case cases[] = {
      {10, 100, 1.0f, 1, 10, 10.0},  {10, 100, 1.0f, 10, 10, 100.0}, {10, 100, 1.0f, 4, 10, 40.0},
      {10, 100, 2.0f, 6, 11, 32.5},  {10, 100, 1.0f, 12, 10, 120.0},  {10, 100, 2.0f, 7, 1, 10.0},
      {10, 100, 2.0f, 7, 0, 10.0},   {10, 100, 0.5f, 0, 10, 10.0},    {10, 100, 2.0f, 0, 11, 10.9},
      {100, 10, 1.0f, 10, 10, 10.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CGrowthParam(c.min, c.max, c.curve).ValueAt(c.level, c.maxLevel), c.value)
        << c.min << ".." << c.max << " curve " << c.curve << " level " << c.level << "/" << c.maxLevel;
  }
  // Exactly 40, not 40.0000009: the fraction is a double, not a float.
  EXPECT_EQ(CGrowthParam(10, 100, 1.0f).ValueAt(4, 10), 40.0);
  EXPECT_EQ(CGrowthParam(10, 100, 2.0f).ValueAt(6, 11), 32.5);
}

TEST(GrowthParamTest, SavesAndLoadsMinMaxCurve) {
  TempDir dir;
  Bytes expected;
  PutWord(expected, -5);
  PutWord(expected, 300);
  PutWord(expected, 0x3FC00000);  // 1.5f
  const CGrowthParam param(-5, 300, 1.5f);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return param.Save(s); }), expected);

  CFileStream stream;
  OpenOver(dir, expected, stream);
  CGrowthParam loaded;
  ASSERT_TRUE(loaded.Load(stream));
  EXPECT_EQ(loaded.min.value, -5);
  EXPECT_EQ(loaded.max.value, 300);
  EXPECT_EQ(loaded.curve.value, 1.5f);
}

TEST(GrowthParamTest, LoadStopsAtTheFirstFailedStep) {
  TempDir dir;
  CFileStream stream;
  // One whole word and half of the next: min is read, max fails, and the position stays behind the
  // first word.
  OpenOver(dir, {1, 0, 0, 0, 2, 0}, stream);
  CGrowthParam param;
  EXPECT_FALSE(param.Load(stream));
  EXPECT_EQ(param.min.value, 1);
  EXPECT_EQ(stream.GetPosition(), 4);
}

}  // namespace
