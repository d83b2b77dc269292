// The trail patterns of the casts: how many trails each launches, their
// delays and lifetimes, and that no field is ever NaN or infinite.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/core/Random.h"
#include "game/world/Effects.h"
#include "game/world/MagicTrails.h"

namespace {

class MagicTrailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(7);
    ClearTrails();
  }
  void TearDown() override { ClearTrails(); }

  // Facing +x (direction 2), ranges 1..3 (radii 0.5 and 3.5), angle 90.
  static CTrailCast Area(int angle = 90) {
    CTrailCast cast;
    cast.p = {5, 5, 2};
    cast.fx = 1;
    cast.sy = 1;
    cast.thickness = 2;
    cast.r0 = 0.5f;
    cast.r1 = 3.5f;
    cast.angle = angle;
    cast.c = {5, 5, 3};
    cast.t = {8, 6, 3};
    return cast;
  }
  static bool Finite(const CTrail& t) {
    for (float v : {t.vx, t.vy, t.vh, t.tx, t.ty, t.th, t.gravity, t.damping, t.size, t.sizeDecay, t.intensity,
                    t.intensityDecay, t.homing}) {
      if (!std::isfinite(v)) return false;
    }
    const int head = t.GetCount() - 1;
    return std::isfinite(t.px[head]) && std::isfinite(t.py[head]) && std::isfinite(t.ph[head]);
  }
  CTrailSink trails;
};

TEST_F(MagicTrailsTest, AreaPatternsFollowTheRingGrid) {
  LaunchAreaAttackTrails(Area(), 0, &trails);
  ASSERT_EQ(trails.size(), 51u);
  // Rings of 3, 4, 6, 7, 9, 10 and 12 points, each delayed by its index.
  const int sizes[] = {3, 4, 6, 7, 9, 10, 12};
  std::size_t at = 0;
  for (int ring = 0; ring < 7; ++ring) {
    for (int k = 0; k < sizes[ring]; ++k) EXPECT_EQ(trails[at++]->delay, ring);
  }
  EXPECT_EQ(CountTrails(), 51);
  trails.clear();
  ClearTrails();
  LaunchAreaAttackTrails(Area(), 3, &trails);
  EXPECT_EQ(trails.size(), 16u);
  trails.clear();
  LaunchAreaSupportTrails(Area(), 0, &trails);
  EXPECT_EQ(trails.size(), 51u);
  trails.clear();
  LaunchAreaAttackTrails(Area(), 4, &trails);
  LaunchAreaSupportTrails(Area(), -1, &trails);
  EXPECT_TRUE(trails.empty());
}

TEST_F(MagicTrailsTest, AFullCircleClosesEachRing) {
  LaunchAreaAttackTrails(Area(360), 0, &trails);
  // The first ring (radius 0.5) has RoundAway(0.5 * 360 * pi / 90) + 1 = 7 points.
  const int m = static_cast<int>(std::lround(0.5 * 360 * std::numbers::pi / 90));
  ASSERT_GT(trails.size(), static_cast<std::size_t>(m));
  const CTrail& first = *trails[0];
  const CTrail& last = *trails[m];
  EXPECT_NEAR(first.px.back(), last.px.back(), 1e-5);
  EXPECT_NEAR(first.py.back(), last.py.back(), 1e-5);
  EXPECT_EQ(trails[m + 1]->delay, 1);
}

TEST_F(MagicTrailsTest, SpokesOfOneCellLiveTwoFrames) {
  CTrailCast cast = Area();
  cast.r1 = 1.5f;
  LaunchAreaAttackTrails(cast, 2, &trails);
  ASSERT_FALSE(trails.empty());
  CTrail& spoke = *trails[0];
  EXPECT_FLOAT_EQ(spoke.intensity, 2.0f);
  EXPECT_FLOAT_EQ(spoke.intensityDecay, 1.0f);
  EXPECT_EQ(spoke.GetCount(), 10);
}

TEST_F(MagicTrailsTest, SingleTargetHealingAndSummonCounts) {
  struct Case {
    int pattern;
    std::size_t single, gathering;
  };
  for (const Case& c : {Case{1, 11, 31}, Case{2, 31, 31}, Case{3, 42, 41}, Case{0, 0, 31}, Case{4, 0, 0}}) {
    CTrailSink single, gathering;
    if (c.pattern != 0) LaunchSingleAttackTrails(Area(), c.pattern, &single);
    LaunchGatheringTrails(Area(), Area().t, c.pattern, &gathering);
    EXPECT_EQ(single.size(), c.single) << c.pattern;
    EXPECT_EQ(gathering.size(), c.gathering) << c.pattern;
    if (c.pattern == 3) {
      for (std::size_t j = 21; j < 42; ++j) EXPECT_EQ(single[j]->delay, 48);
    }
    ClearTrails();
  }
  // A bolt to a target 0.2 away still has two trails.
  CTrailCast close = Area();
  close.t = {close.c.x + 0.2f, close.c.y, close.c.z};
  LaunchSingleAttackTrails(close, 0, &trails);
  EXPECT_EQ(trails.size(), 2u);
}

TEST_F(MagicTrailsTest, DegenerateCastsGiveOnlyFiniteFields) {
  CTrailCast same = Area();
  same.t = same.c;  // a target at the caster's own raised point
  CTrailCast empty = Area();
  empty.r0 = -1;
  empty.r1 = 0;  // ranges that leave nothing between them
  CTrailCast flat = Area();
  flat.r1 = flat.r0;
  for (const CTrailCast& cast : {same, empty, flat}) {
    for (int pattern = 0; pattern < 4; ++pattern) {
      LaunchAreaAttackTrails(cast, pattern, &trails);
      LaunchAreaSupportTrails(cast, pattern, &trails);
      LaunchSingleAttackTrails(cast, pattern, &trails);
      LaunchGatheringTrails(cast, cast.t, pattern, &trails);
    }
  }
  ASSERT_FALSE(trails.empty());
  for (const CTrail* t : trails) EXPECT_TRUE(Finite(*t));
  EXPECT_EQ(UnitOrUp({0, 0, 0}).z, 1.0f);
}

}  // namespace
