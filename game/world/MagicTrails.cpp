/*
 * Turns the geometry of a cast and a pattern number into light trails. Each launcher chooses
 * starting places, on a grid of rings, along spokes, on a line or scattered around a point, then
 * creates a trail for each and sets its motion, look and, in some patterns, a homing target.
 * Delays stagger the trails so that a pattern ripples, sweeps or gathers over time. Random draws
 * go into named locals before use, because C++ leaves the order of function arguments open and the
 * sequence of draws would otherwise depend on the compiler.
 */
#include "game/world/MagicTrails.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/Random.h"
#include "game/world/Effects.h"
#include "game/world/WorldNumbers.h"

namespace {

// Vectors shorter than this count as having no direction, which keeps the divisions by length away
// from zero.
constexpr float kTiny = 1e-4f;
constexpr int kMaxBoltSteps = 1000;

// Degrees of the full opening to radians of half of it: 360 gives pi, 90 gives pi/4.
float HalfAngle(const CTrailCast& cast) { return static_cast<float>(cast.angle * std::numbers::pi / 360.0); }

float Pm(float c) { return RandFloatRange(-c, c); }

// The colour is drawn first, then the delay, then the trail's own fields.
std::uint32_t PickColour(const CTrailCast& cast) { return RandInt(2) != 0 ? cast.colourA : cast.colourB; }

CTrail& Make(const CTrailCast& cast, std::uint32_t colour, int points, int delay, CTrailSink* out) {
  (void)cast;
  CTrail& trail = CTrail::Create(colour, points, delay);
  if (out) out->push_back(&trail);
  return trail;
}

void SetLook(CTrail& trail, float size, float sizeDecay, float intensity, float intensityDecay) {
  trail.size = size;
  trail.sizeDecay = sizeDecay;
  trail.intensity = intensity;
  trail.intensityDecay = intensityDecay;
}

// The third component is height, which a trail keeps in its h fields.
void SetVelocity(CTrail& trail, float vx, float vy, float vz) {
  trail.vx = vx;
  trail.vy = vy;
  trail.vh = vz;
}

void SetHoming(CTrail& trail, float weight, CTrailPoint target) {
  trail.homing = weight;
  trail.tx = target.x;
  trail.ty = target.y;
  trail.th = target.z;
}

float Length(CTrailPoint v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// (T - C) / D, or straight up when the two points (nearly) coincide.
CTrailPoint Direction(CTrailPoint from, CTrailPoint to) {
  const CTrailPoint w{to.x - from.x, to.y - from.y, to.z - from.z};
  const float d = Length(w);
  // Written as a negated comparison so that a NaN distance also takes this branch.
  if (!(d >= kTiny)) return {0, 0, 1};
  return {w.x / d, w.y / d, w.z / d};
}

// One point of the ring grid: its ring index and radius, its index on the
// ring, the ring's last index, and its place.
struct GridPoint {
  int i, k, m;
  float r;
  CTrailPoint q;
};

// Rings from r0 to r1 with two points per unit of arc (fine) or one (coarse).
template <class Visit>
void WalkGrid(const CTrailCast& cast, bool coarse, Visit&& visit) {
  // n is the number of gaps, so n + 1 rings are walked. From radius 1 to 4 the fine grid has 7
  // rings half a unit apart and the coarse one 4. A maximum below the minimum clamps to 0 and
  // leaves the single ring at r0.
  const int n = std::clamp(RoundAway(coarse ? cast.r1 - cast.r0 : 2.0 * (cast.r1 - cast.r0)), 0, 100);
  const float half = HalfAngle(cast);
  const double perUnit = coarse ? 180.0 : 90.0;
  for (int i = 0; i <= n; ++i) {
    const float r = n == 0 ? cast.r0 : ((n - i) * cast.r0 + i * cast.r1) / n;
    // Arc length is r * angle * pi / 180, and dividing by 90 instead doubles the points. Radius 2
    // over 90 degrees is an arc of 3.14: m is 3 when coarse and 6 when fine. The lower bound of 1
    // keeps the division by m valid at radius 0.
    const int m = std::clamp(RoundAway(r * cast.angle * std::numbers::pi / perUnit), 1, 100);
    for (int k = 0; k <= m; ++k) {
      // Runs evenly from -half to +half, with 0 straight ahead. On a full circle the first and
      // last points fall on the same place behind the caster.
      const float theta = (2 * k - m) * half / m;
      const float c = std::cos(theta), s = std::sin(theta);
      const CTrailPoint q{cast.p.x + cast.fx * r * c + cast.sx * r * s, cast.p.y + cast.fy * r * c + cast.sy * r * s,
                          cast.p.z};
      visit(GridPoint{i, k, m, r, q});
    }
  }
}

void LaunchSpokes(const CTrailCast& cast, CTrailSink* out) {
  // One gap for every two units of arc at the outer radius: 120 degrees at radius 6 gives 6 gaps,
  // hence 7 spokes.
  const int m = std::clamp(RoundAway(cast.angle * std::numbers::pi * cast.r1 / 360.0), 1, 100);
  const float half = HalfAngle(cast);
  const float span = cast.r1 - cast.r0;
  // Matched to the speed of half a unit: with both applied once per step, a span of 6 takes 12
  // steps to cross, and intensity 2.0 falling by 1/6 also lasts 12. An empty span falls back to 1
  // to avoid dividing by zero.
  const float fade = span > 0 ? 1.0f / span : 1.0f;
  for (int k = 0; k <= m; ++k) {
    const float theta = (2 * k - m) * half / m;
    const float ux = cast.fx * std::cos(theta) + cast.sx * std::sin(theta);
    const float uy = cast.fy * std::cos(theta) + cast.sy * std::sin(theta);
    CTrail& trail = Make(cast, PickColour(cast), 10, 0, out);
    trail.SetHead(cast.p.x + ux * cast.r0, cast.p.y + uy * cast.r0, cast.p.z);
    SetVelocity(trail, ux / 2, uy / 2, 0);
    trail.gravity = 0;
    SetLook(trail, 30, 0.05f, 2.0f, fade);
  }
}

}  // namespace

int RoundAway(double v) { return SaturateToInt(v >= 0 ? v + 0.5 : v - 0.5); }

CTrailPoint UnitOrUp(CTrailPoint v) {
  const float d = Length(v);
  if (!(d >= kTiny)) return {0, 0, 1};
  return {v.x / d, v.y / d, v.z / d};
}

// Pattern 2 sends spokes outward, 3 rains trails onto the coarse grid, and 0 and 1 throw them up
// from the fine grid.
void LaunchAreaAttackTrails(const CTrailCast& cast, int pattern, CTrailSink* out) {
  if (pattern == 2) {
    LaunchSpokes(cast, out);
    return;
  }
  if (pattern < 0 || pattern > 3) return;
  WalkGrid(cast, pattern == 3, [&](const GridPoint& g) {
    const std::uint32_t colour = PickColour(cast);
    if (pattern == 3) {
      const int delay = RandInt(60);
      CTrail& trail = Make(cast, colour, 10, delay, out);
      // Starts 2 units back and 20 up. At 0.1 forward and 1 down per step, 20 steps bring it
      // exactly onto the grid point, which holds only while gravity is 0.
      trail.SetHead(g.q.x - 2 * cast.fx, g.q.y - 2 * cast.fy, cast.p.z + 20);
      SetVelocity(trail, 0.1f * cast.fx, 0.1f * cast.fy, -1);
      trail.gravity = 0;
      const float size = RandFloatRange(15, 25);
      SetLook(trail, size, 0, 5.0f, 0.25f);
      return;
    }
    // Pattern 0 waits by ring, so it ripples outward. Pattern 1 sweeps from one side to the other:
    // at 360 degrees with m = 40, point 20 waits 20 and point 40 waits 40, plus a small jitter.
    const int delay = pattern == 0 ? g.i : RandInt(3) + (g.k * cast.angle / 9) / g.m;
    CTrail& trail = Make(cast, colour, 1, delay, out);
    trail.SetHead(g.q.x, g.q.y, g.q.z);
    SetVelocity(trail, 0, 0, pattern == 0 ? 1.5f : 2.0f);
    trail.gravity = pattern == 0 ? 0.2f : 0.3f;
    const float size = RandFloatRange(15, 25);
    SetLook(trail, size, 0.05f, 1.0f, 0.1f);
  });
}

void LaunchAreaSupportTrails(const CTrailCast& cast, int pattern, CTrailSink* out) {
  if (pattern < 0 || pattern > 3) return;
  WalkGrid(cast, false, [&](const GridPoint& g) {
    const std::uint32_t colour = PickColour(cast);
    const int delay = RandInt(10) + g.i;
    CTrail& trail = Make(cast, colour, 1, delay, out);
    // Stays in force for patterns 2 and 3; 0 and 1 set their own value below.
    trail.gravity = 0;
    switch (pattern) {
      // Mirror images: pattern 0 starts 10 up and is pulled down, pattern 1 starts at the caster's
      // level and rises through negative gravity.
      case 0:
      case 1: {
        trail.SetHead(g.q.x, g.q.y, cast.p.z + (pattern == 0 ? 10.0f : 0.0f));
        trail.gravity = pattern == 0 ? 0.1f : -0.1f;
        const float size = RandFloatRange(5, 10);
        SetLook(trail, size, 0, 1.5f, 0.1f);
        break;
      }
      case 2: {
        const float rise = RandFloat(10);
        trail.SetHead(g.q.x, g.q.y, cast.p.z + rise);
        const float size = RandFloatRange(5, 10);
        SetLook(trail, size, -1, 1.0f, 0.1f);
        break;
      }
      // Pattern 3, as the range check above admits no other value. The trails leave the caster's
      // body and home in on their own grid points; intensity grows with the radius, so the farther
      // ones stay lit longer: 1.0 at radius 0, 2.0 at radius 5.
      default: {
        const float hx = cast.p.x + Pm(0.2f);
        const float hy = cast.p.y + Pm(0.2f);
        const float hz = cast.p.z + RandFloat(cast.thickness);
        trail.SetHead(hx, hy, hz);
        const float vx = Pm(0.1f);
        const float vy = Pm(0.1f);
        const float vz = 0.5f + Pm(0.1f);
        SetVelocity(trail, vx, vy, vz);
        const float size = RandFloatRange(5, 10);
        SetLook(trail, size, 0, 0.2f * g.r + 1, 0.1f);
        SetHoming(trail, 0.15f, g.q);
        break;
      }
    }
  });
}

void LaunchSingleAttackTrails(const CTrailCast& cast, int pattern, CTrailSink* out) {
  const CTrailPoint c = cast.c, t = cast.t;
  const float d = Length({t.x - c.x, t.y - c.y, t.z - c.z});
  // Straight up when caster and target share a place, so the patterns still have a usable
  // direction.
  const CTrailPoint toward = Direction(c, t);
  switch (pattern) {
    case 0: {
      // Bounded so that a degenerate distance cannot flood the lists.
      const int n = std::clamp(SaturateToInt(std::trunc(4.0 * d)), 1, kMaxBoltSteps);
      // The bolt appears whole, as no trail is delayed. A distance of 3 gives n = 12, so 13 trails
      // a quarter of a unit apart, both ends included; beyond 250 units the cap widens the gaps.
      for (int j = 0; j <= n; ++j) {
        CTrail& trail = Make(cast, PickColour(cast), 5, 0, out);
        const float a = static_cast<float>(n - j) / n, b = static_cast<float>(j) / n;
        trail.SetHead(c.x * a + t.x * b, c.y * a + t.y * b, c.z * a + t.z * b);
        SetVelocity(trail, toward.x, toward.y, toward.z);
        SetLook(trail, 15, 0, 2.0f, 0.25f);
      }
      break;
    }
    case 1:
      for (int j = 0; j <= 10; ++j) {
        CTrail& trail = Make(cast, PickColour(cast), 5, j, out);
        trail.SetHead(c.x, c.y, c.z);
        const float rx = Pm(1), ry = Pm(1), rz = Pm(1);
        // The random part is at most about 1.73 long, less than the 2 subtracted along the line,
        // so every trail first flies away from the target before homing bends it back.
        const CTrailPoint v = UnitOrUp({rx - 2 * toward.x, ry - 2 * toward.y, rz - 2 * toward.z});
        SetVelocity(trail, v.x, v.y, v.z);
        // At a decay of 0.25 this lasts d + 16 steps, leaving time for the detour as well as the
        // distance.
        SetLook(trail, 15, 0, d / 4 + 4, 0.25f);
        SetHoming(trail, 0.3f, t);
      }
      break;
    case 2:
      for (int j = 0; j <= 30; ++j) {
        CTrail& trail = Make(cast, PickColour(cast), 3, j, out);
        const float rx = Pm(1), ry = Pm(1), rz = Pm(1);
        const CTrailPoint u = UnitOrUp({rx, ry, rz});
        // Three units out from the target, moving one unit per step straight back at it: the
        // trails converge from all sides and meet there after 3 steps.
        trail.SetHead(t.x - 3 * u.x, t.y - 3 * u.y, t.z - 3 * u.z);
        SetVelocity(trail, u.x, u.y, u.z);
        const float size = RandFloatRange(10, 20);
        SetLook(trail, size, 0, 1.5f, 0.25f);
      }
      break;
    case 3: {
      // The gathering point of pattern 3, 3 units above the top of the caster's body. The first
      // loop draws trails in to it, the second fires from it.
      const float top = cast.p.z + cast.thickness + 3;
      for (int j = 0; j <= 20; ++j) {
        CTrail& trail = Make(cast, PickColour(cast), 3, j, out);
        const float rx = Pm(1), ry = Pm(1), rz = Pm(0.5f);
        const CTrailPoint u = UnitOrUp({rx, ry, rz});
        trail.SetHead(c.x - 2 * u.x, c.y - 2 * u.y, top - 4 * u.z);
        SetVelocity(trail, 0.3f * u.x, 0.3f * u.y, 0);
        const float size = RandFloatRange(10, 20);
        SetLook(trail, size, 0, 8.0f, 0.25f);
        SetHoming(trail, 0.4f, {c.x, c.y, top});
      }
      const CTrailPoint w{t.x - c.x, t.y - c.y, t.z - c.z - 3};
      const float d2 = Length(w);
      const CTrailPoint launch = Direction({0, 0, 0}, w);
      for (int j = 0; j <= 20; ++j) {
        // All share delay 48, so they leave as one ball. The last gathering trail starts at 20 and
        // its intensity of 8.0 lasts 32 steps, to 52, so the shot overlaps the end of the
        // gathering.
        CTrail& trail = Make(cast, PickColour(cast), 3, 48, out);
        const float hx = c.x + Pm(0.4f), hy = c.y + Pm(0.4f), hz = top + Pm(0.4f);
        trail.SetHead(hx, hy, hz);
        SetVelocity(trail, launch.x, launch.y, launch.z);
        const float size = RandFloatRange(10, 20);
        // Lasts d2 + 4 steps at this decay, enough to cover the distance at unit speed.
        SetLook(trail, size, 0, d2 / 4 + 1, 0.25f);
        SetHoming(trail, 0.1f, t);
      }
      break;
    }
    default: break;
  }
}

void LaunchGatheringTrails(const CTrailCast& cast, const CTrailPoint& x, int pattern, CTrailSink* out) {
  if (pattern < 0 || pattern > 3) return;
  // Trail j waits j steps, so the count also sets how long new trails keep appearing.
  const int count = pattern == 3 ? 41 : 31;
  for (int j = 0; j < count; ++j) {
    const std::uint32_t colour = PickColour(cast);
    CTrail& trail = Make(cast, colour, pattern == 2 ? 1 : 3, j, out);
    if (pattern == 3) {
      const float ra = Pm(1), rb = Pm(1);
      // A zero draw gives straight up, which has no part in the plane: the
      // trail then starts under X and only rises.
      const CTrailPoint ab = UnitOrUp({ra, rb, 0});
      const float a = ab.x, b = ab.y;
      const float rho = RandFloatRange(1, 1.5f);
      const float drop = RandFloatRange(1.5f, 3.5f);
      trail.SetHead(x.x + rho * a, x.y + rho * b, x.z - drop);
      trail.gravity = -0.12f;
      const float size = RandFloatRange(5, 15);
      SetLook(trail, size, 0, 1.2f, 0.1f);
      // At right angles to the offset (a, b) from X, so the trail sets off around X while homing
      // pulls it inward, giving a spiral.
      SetVelocity(trail, 0.5f * b, -0.5f * a, 0);
      SetHoming(trail, 0.2f, x);
      continue;
    }
    const float hx = x.x + Pm(1.2f), hy = x.y + Pm(1.2f);
    if (pattern == 2) {
      const float hz = x.z + Pm(3.5f);
      trail.SetHead(hx, hy, hz);
      trail.gravity = 0;
      const float size = RandFloatRange(5, 10);
      SetLook(trail, size, -2, 1.0f, 0.1f);
    } else {
      // Pattern 0 starts 5 above and sinks, pattern 1 starts 4 below and rises; the sign of the
      // gravity must match the side it starts on.
      trail.SetHead(hx, hy, x.z + (pattern == 0 ? 5.0f : -4.0f));
      trail.gravity = pattern == 0 ? 0.2f : -0.2f;
      const float size = RandFloatRange(5, 15);
      SetLook(trail, size, 0, 1.2f, 0.12f);
    }
  }
}
