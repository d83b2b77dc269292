#pragma once
// The light trails a cast launches between its camera glide and its effect,
// by magic kind and effect pattern. Each launcher creates its trails in the
// effect lists and, for tests, can hand them back. An unknown pattern
// launches nothing.

#include <cstdint>
#include <vector>

class CTrail;

struct CTrailPoint {
  float x = 0, y = 0, z = 0;
};

// The geometry of a cast, in map cells and height levels.
struct CTrailCast {
  CTrailPoint p;           // the caster's position
  float fx = 0, fy = 0;    // forward unit step of its direction
  float sx = 0, sy = 0;    // side unit step
  float thickness = 0;     // the caster's
  float r0 = 0, r1 = 0;    // minimum and maximum radius
  int angle = 360;         // degrees
  CTrailPoint c, t;        // caster and target raised by half their thickness
  std::uint32_t colourA = 0xFFFFFF, colourB = 0xFFFFFF;
};

using CTrailSink = std::vector<CTrail*>;

void LaunchAreaAttackTrails(const CTrailCast& cast, int pattern, CTrailSink* out = nullptr);
void LaunchAreaSupportTrails(const CTrailCast& cast, int pattern, CTrailSink* out = nullptr);
void LaunchSingleAttackTrails(const CTrailCast& cast, int pattern, CTrailSink* out = nullptr);
// Healing gathers around the target, a summon around the caster: x.
void LaunchGatheringTrails(const CTrailCast& cast, const CTrailPoint& x, int pattern, CTrailSink* out = nullptr);

// Rounds half away from zero into the int range (NaN gives 0).
int RoundAway(double v);
// The unit vector, or (0, 0, 1) for a vector too short to have a direction.
CTrailPoint UnitOrUp(CTrailPoint v);
