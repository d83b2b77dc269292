/*
 * Pins down the random generator: its exact sequence for a given seed, the bounds of the range
 * functions and the seed taken from the clock. All functions draw from one shared state, so each
 * test seeds it first.
 */
#include "foundation/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "support/HeadlessRig.h"

namespace {

// Pinned: scrambled files and recorded games depend on this exact sequence.
TEST(RandomTest, FixedSeedGivesThePinnedSequence) {
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected) EXPECT_EQ(NextRandom(), value);
  SeedRandom(12345);
  EXPECT_EQ(NextRandom(), 7584);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  SeedRandom(7);
  for (int i = 0; i < 5000; ++i) {
    EXPECT_EQ(RandInt(1), 0);
    EXPECT_EQ(RandIntRange(3, 3), 3);
    int r = RandIntRange(-2, 2);
    EXPECT_GE(r, -2);
    EXPECT_LE(r, 2);
    float f = RandFloat(1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    // Float bounds may come in either order.
    float g = RandFloatRange(2.0f, -2.0f);
    EXPECT_GE(g, -2.0f);
    EXPECT_LE(g, 2.0f);
  }
}

TEST(RandomTest, ExtremeAndEmptyRangesAreSafe) {
  SeedRandom(3);
  // The width of this range does not fit in an int.
  int r = RandIntRange(INT_MIN, INT_MAX);
  EXPECT_GE(r, INT_MIN);
  // An empty integer range gives its first bound.
  EXPECT_EQ(RandIntRange(5, 4), 5);
}

TEST(RandomTest, RandFloatReachesItsBoundWhenTheGeneratorGivesTheMaximum) {
  SeedRandom(99);
  for (int i = 0; i < 1000000; ++i) {
    std::uint32_t before = GetRandomSeed();
    if (NextRandom() != kRandomMax) continue;
    // Putting back the seed from before the maximum makes the next draw repeat it, so the upper
    // bound is reached exactly.
    SeedRandom(before);
    EXPECT_EQ(RandFloat(1.0f), 1.0f);
    SeedRandom(before);
    EXPECT_EQ(RandFloatRange(-1.0f, 3.0f), 3.0f);
    return;
  }
  FAIL() << "the generator never gave its maximum";
}

class RandomizeTest : public HeadlessTest {};

TEST_F(RandomizeTest, SeedIsTheLowWordOfTheClocksBits) {
  Clock().Set(1234.5);
  RandomizeByTime();
  double now = 1234.5;
  std::uint64_t bits;
  std::memcpy(&bits, &now, sizeof bits);
  EXPECT_EQ(GetRandomSeed(), static_cast<std::uint32_t>(bits));
}

}  // namespace
