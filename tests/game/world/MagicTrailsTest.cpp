// The trail patterns of the casts: how many trails each launches, their
// delays and lifetimes, and that no field is ever NaN or infinite.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/core/Random.h"
#include "game/world/Effects.h"
#include "game/world/MagicTrails.h"

namespace {

class MagicTrailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws, and so any failure, repeatable.
    SeedRandom(7);
    // The trails live in a global list that CountTrails counts, so it is emptied on both sides of
    // a test.
    ClearTrails();
  }
  void TearDown() override { ClearTrails(); }

  // Facing +x (direction 2), ranges 1..3 (radii 0.5 and 3.5), angle 90.
  static CTrailCast Area(int angle = 90) {
    CTrailCast cast;
    // The cast point lies at height 2, while the caster's and the target's raised points below lie
    // at 3.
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
    // The last index holds the head, the point where the trail now is.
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
  // The radii run from 0.5 to 3.5 in halves, and a ring has round(radius * angle * pi / 90) + 1
  // points. At 90 degrees, radius 0.5 gives round(1.57) + 1 = 3 and radius 3.5 gives round(11.0) +
  // 1 = 12.
  for (int ring = 0; ring < 7; ++ring) {
    for (int k = 0; k < sizes[ring]; ++k) EXPECT_EQ(trails[at++]->delay, ring);
  }
  EXPECT_EQ(CountTrails(), 51);
  // Launches append to the sink, so it is emptied before the next pattern is counted.
  trails.clear();
  ClearTrails();
  LaunchAreaAttackTrails(Area(), 3, &trails);
  EXPECT_EQ(trails.size(), 16u);
  trails.clear();
  LaunchAreaSupportTrails(Area(), 0, &trails);
  EXPECT_EQ(trails.size(), 51u);
  trails.clear();
  // Patterns run from 0 to 3; a number on either side launches nothing.
  LaunchAreaAttackTrails(Area(), 4, &trails);
  LaunchAreaSupportTrails(Area(), -1, &trails);
  EXPECT_TRUE(trails.empty());
}

TEST_F(MagicTrailsTest, AFullCircleClosesEachRing) {
  LaunchAreaAttackTrails(Area(360), 0, &trails);
  // The first ring (radius 0.5) has RoundAway(0.5 * 360 * pi / 90) + 1 = 7 points.
  const int m = static_cast<int>(std::lround(0.5 * 360 * std::numbers::pi / 90));
  // Index m must exist: 0.5 * 4 * pi is 6.28, so m is 6 and the ring fills indices 0 to 6.
  ASSERT_GT(trails.size(), static_cast<std::size_t>(m));
  const CTrail& first = *trails[0];
  const CTrail& last = *trails[m];
  // The extra point of the ring falls on its first one, which closes the circle. The next trail
  // already belongs to the second ring, with a delay of 1.
  EXPECT_NEAR(first.px.back(), last.px.back(), 1e-5);
  EXPECT_NEAR(first.py.back(), last.py.back(), 1e-5);
  EXPECT_EQ(trails[m + 1]->delay, 1);
}

TEST_F(MagicTrailsTest, SpokesOfOneCellLiveTwoFrames) {
  CTrailCast cast = Area();
  // The outer radius 1.5 less the inner 0.5 leaves one cell to cross.
  cast.r1 = 1.5f;
  LaunchAreaAttackTrails(cast, 2, &trails);
  ASSERT_FALSE(trails.empty());
  CTrail& spoke = *trails[0];
  // Intensity 2 falling by 1 a frame is gone after two frames. Over the three cells of the usual
  // cast it would fall by a third and last six.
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
    // Pattern 0 is left out here and looked at below, with a target close by.
    if (c.pattern != 0) LaunchSingleAttackTrails(Area(), c.pattern, &single);
    LaunchGatheringTrails(Area(), Area().t, c.pattern, &gathering);
    EXPECT_EQ(single.size(), c.single) << c.pattern;
    EXPECT_EQ(gathering.size(), c.gathering) << c.pattern;
    if (c.pattern == 3) {
      // The 42 trails of pattern 3 are two groups of 21: the first gathers, and the second is held
      // back 48 frames before it is launched.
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

// One trail's fields as a pattern row sets them: a value, or the range a
// random draw may give.
struct Within {
  float lo, hi;
};
// A fixed value is a range whose ends are equal, so fixed and random fields go through the same
// check.
constexpr Within Is(float v) { return {v, v}; }
constexpr Within kNone = {0, 0};

struct TrailRow {
  const char* name;
  // A plain function pointer, so the launchers in the table need this exact signature.
  void (*launch)(const CTrailCast&, int, CTrailSink*);
  int pattern;
  std::size_t index;  // the trail looked at
  int points;
  Within vx, vy, vz, gravity, size, sizeDecay, brightness, brightnessDecay, homing, tx, ty, tz;
};

// Adapts the launcher that takes a separate target point to the table's signature by passing the
// cast's own target.
void Gathering(const CTrailCast& cast, int pattern, CTrailSink* out) { LaunchGatheringTrails(cast, cast.t, pattern, out); }

TEST_F(MagicTrailsTest, EveryPatternRowSetsItsTrailsFields) {
  // The cast of Area(): P (5, 5, 2) facing +x, thickness 2, radii 0.5 and
  // 3.5, angle 90; C (5, 5, 3), T (8, 6, 3), so D = sqrt(10). The first
  // grid point lies at angle -45 degrees on the ring of radius 0.5.
  const float q = 0.5f * std::cos(static_cast<float>(std::numbers::pi) / 4);
  const float d = std::sqrt(10.0f);
  const float d2 = std::sqrt(19.0f);  // (3, 1, -3): T less C, three levels lower
  // Half a cell per frame along -45 degrees, which gives a positive x and a negative y of the same
  // size.
  const float spoke = std::cos(static_cast<float>(std::numbers::pi) / 4) / 2;
  const Within unit = {-1, 1}, half = {-0.5f, 0.5f};
  // Where brightness is worked out from a distance, dividing it by its decrease gives the
  // lifetime: the homing swarm's (d / 4 + 4) / 0.25 is d + 16 frames, so a farther target gets
  // longer-lived trails.
  const TrailRow rows[] = {
      {"rising rings", LaunchAreaAttackTrails, 0, 0, 1, kNone, kNone, Is(1.5f), Is(0.2f), {15, 25}, Is(0.05f),
       Is(1.0f), Is(0.1f), kNone, kNone, kNone, kNone},
      {"sweeping rings", LaunchAreaAttackTrails, 1, 0, 1, kNone, kNone, Is(2.0f), Is(0.3f), {15, 25}, Is(0.05f),
       Is(1.0f), Is(0.1f), kNone, kNone, kNone, kNone},
      {"spokes", LaunchAreaAttackTrails, 2, 0, 10, Is(spoke), Is(-spoke), kNone, kNone, Is(30), Is(0.05f), Is(2.0f),
       Is(1.0f / 3), kNone, kNone, kNone, kNone},
      {"rain", LaunchAreaAttackTrails, 3, 0, 10, Is(0.1f), kNone, Is(-1), kNone, {15, 25}, kNone, Is(5.0f),
       Is(0.25f), kNone, kNone, kNone, kNone},
      {"falling sparks", LaunchAreaSupportTrails, 0, 0, 1, kNone, kNone, kNone, Is(0.1f), {5, 10}, kNone, Is(1.5f),
       Is(0.1f), kNone, kNone, kNone, kNone},
      {"rising sparks", LaunchAreaSupportTrails, 1, 0, 1, kNone, kNone, kNone, Is(-0.1f), {5, 10}, kNone, Is(1.5f),
       Is(0.1f), kNone, kNone, kNone, kNone},
      {"swelling sparks", LaunchAreaSupportTrails, 2, 0, 1, kNone, kNone, kNone, kNone, {5, 10}, Is(-1), Is(1.0f),
       Is(0.1f), kNone, kNone, kNone, kNone},
      {"drifting sparks", LaunchAreaSupportTrails, 3, 0, 1, {-0.1f, 0.1f}, {-0.1f, 0.1f}, {0.4f, 0.6f}, kNone,
       {5, 10}, kNone, Is(0.2f * 0.5f + 1), Is(0.1f), Is(0.15f), Is(5 + q), Is(5 - q), Is(2)},
      {"bolt", LaunchSingleAttackTrails, 0, 0, 5, Is(3 / d), Is(1 / d), kNone, kNone, Is(15), kNone, Is(2.0f),
       Is(0.25f), kNone, kNone, kNone, kNone},
      {"homing swarm", LaunchSingleAttackTrails, 1, 0, 5, unit, unit, unit, kNone, Is(15), kNone, Is(d / 4 + 4),
       Is(0.25f), Is(0.3f), Is(8), Is(6), Is(3)},
      {"implosion", LaunchSingleAttackTrails, 2, 0, 3, unit, unit, unit, kNone, {10, 20}, kNone, Is(1.5f), Is(0.25f),
       kNone, kNone, kNone, kNone},
      {"gathering", LaunchSingleAttackTrails, 3, 0, 3, {-0.3f, 0.3f}, {-0.3f, 0.3f}, kNone, kNone, {10, 20}, kNone,
       Is(8.0f), Is(0.25f), Is(0.4f), Is(5), Is(5), Is(7)},
      {"launch", LaunchSingleAttackTrails, 3, 21, 3, Is(3 / d2), Is(1 / d2), Is(-3 / d2), kNone, {10, 20}, kNone,
       Is(d2 / 4 + 1), Is(0.25f), Is(0.1f), Is(8), Is(6), Is(3)},
      {"falling glitter", Gathering, 0, 0, 3, kNone, kNone, kNone, Is(0.2f), {5, 15}, kNone, Is(1.2f), Is(0.12f),
       kNone, kNone, kNone, kNone},
      {"rising glitter", Gathering, 1, 0, 3, kNone, kNone, kNone, Is(-0.2f), {5, 15}, kNone, Is(1.2f), Is(0.12f),
       kNone, kNone, kNone, kNone},
      {"swelling glitter", Gathering, 2, 0, 1, kNone, kNone, kNone, kNone, {5, 10}, Is(-2), Is(1.0f), Is(0.1f),
       kNone, kNone, kNone, kNone},
      {"spiral", Gathering, 3, 0, 3, half, half, kNone, Is(-0.12f), {5, 15}, kNone, Is(1.2f), Is(0.1f), Is(0.2f),
       Is(8), Is(6), Is(3)},
  };
  for (const TrailRow& row : rows) {
    SCOPED_TRACE(row.name);
    CTrailSink launched;
    row.launch(Area(), row.pattern, &launched);
    // Stops before the trail is read if the pattern launched too few; the row for the second group
    // of pattern 3 looks at index 21.
    ASSERT_GT(launched.size(), row.index);
    const CTrail& t = *launched[row.index];
    EXPECT_EQ(t.GetCount(), row.points);
    EXPECT_EQ(t.damping, 1.0f);
    const std::pair<const char*, std::pair<float, Within>> fields[] = {
        {"vx", {t.vx, row.vx}}, {"vy", {t.vy, row.vy}}, {"vz", {t.vh, row.vz}},
        {"gravity", {t.gravity, row.gravity}}, {"size", {t.size, row.size}},
        {"size decrease", {t.sizeDecay, row.sizeDecay}}, {"brightness", {t.intensity, row.brightness}},
        {"brightness decrease", {t.intensityDecay, row.brightnessDecay}}, {"homing", {t.homing, row.homing}},
        {"homing x", {t.tx, row.tx}}, {"homing y", {t.ty, row.ty}}, {"homing z", {t.th, row.tz}}};
    for (const auto& [field, check] : fields) {
      const auto [value, within] = check;
      // The small margin absorbs float rounding, which matters for fixed values, where both ends
      // are the same number.
      EXPECT_GE(value, within.lo - 1e-4f) << field;
      EXPECT_LE(value, within.hi + 1e-4f) << field;
    }
    ClearTrails();
  }
}

TEST_F(MagicTrailsTest, DegenerateCastsGiveOnlyFiniteFields) {
  CTrailCast same = Area();
  // The direction from caster to target has length 0 here, so dividing by that length would give
  // NaN.
  same.t = same.c;  // a target at the caster's own raised point
  CTrailCast empty = Area();
  // These are the radii that ranges of 0 to 0 give.
  empty.r0 = -1;
  empty.r1 = 0;  // ranges that leave nothing between them
  CTrailCast flat = Area();
  // A ring area without width, where a division by the distance between the radii would fail.
  flat.r1 = flat.r0;
  for (const CTrailCast& cast : {same, empty, flat}) {
    for (int pattern = 0; pattern < 4; ++pattern) {
      // The sink gathers the trails of every cast and pattern, so the one loop at the end checks
      // them together.
      LaunchAreaAttackTrails(cast, pattern, &trails);
      LaunchAreaSupportTrails(cast, pattern, &trails);
      LaunchSingleAttackTrails(cast, pattern, &trails);
      LaunchGatheringTrails(cast, cast.t, pattern, &trails);
    }
  }
  // Without a single trail the loop below would pass having checked nothing.
  ASSERT_FALSE(trails.empty());
  for (const CTrail* t : trails) EXPECT_TRUE(Finite(*t));
  // A vector without length has no direction, so the unit vector pointing up is given in its
  // place.
  EXPECT_EQ(UnitOrUp({0, 0, 0}).z, 1.0f);
}

}  // namespace
