/*
 * Runs the shared generator on one seed, which each draw advances, so a result depends on the
 * order of all draws and reseeds before it. The seed has no lock, so calls from several threads
 * must not overlap.
 */
#include "foundation/core/Random.h"

#include <cstring>

#include "foundation/platform/Clock.h"

namespace {
std::uint32_t g_Seed = 1;
constexpr float kInvRandomMax = 1.0f / 32767.0f;
}  // namespace

void SeedRandom(std::uint32_t seed) { g_Seed = seed; }

std::uint32_t GetRandomSeed() { return g_Seed; }

int NextRandom() { return NextRandomOf(g_Seed); }

void RandomizeByTime() {
  double now = GetTimeMs();
  std::uint64_t bits;
  std::memcpy(&bits, &now, sizeof bits);
  SeedRandom(static_cast<std::uint32_t>(bits));
}

int RandInt(int n) { return NextRandom() % n; }

float RandFloat(float f) { return static_cast<float>(NextRandom()) * f * kInvRandomMax; }

int RandIntRange(int lo, int hi) {
  if (hi < lo) return lo;
  // The width of a full int range does not fit an int.
  std::int64_t width = static_cast<std::int64_t>(hi) - lo + 1;
  // With lo -2 and hi 3 the width is 6, and a draw of 20 gives -2 + 2 = 0.
  return static_cast<int>(lo + NextRandom() % width);
}

float RandFloatRange(float a, float b) {
  return static_cast<float>(NextRandom()) * (b - a) * kInvRandomMax + a;
}
