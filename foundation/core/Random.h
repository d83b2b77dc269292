#pragma once
// The one pseudo-random generator of the whole system. The game, the script
// built-ins and the file and picture scramblers all draw from it and reseed
// it, so it must give the same sequence on every platform: a 15-bit linear
// congruential generator of the project's own, never the C library's rand().

#include <cstdint>

inline constexpr int kRandomMax = 32767;

void SeedRandom(std::uint32_t seed);
std::uint32_t GetRandomSeed();
// The next value, 0 to 32767.
int NextRandom();
// The same step on a generator state of the caller's own: work done off the
// game thread (a picture unscrambled ahead) draws the very sequence the
// shared generator would, and leaves the shared one alone.
inline int NextRandomOf(std::uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

// Seeds from the clock: the low 32 bits of the bit pattern of GetTimeMs().
void RandomizeByTime();

// Next value modulo n: 0 to n - 1. n must not be 0.
int RandInt(int n);
// Next value times f / 32767: 0 to f, both included.
float RandFloat(float f);
// lo to hi, both included. An empty range (hi < lo) gives lo.
int RandIntRange(int lo, int hi);
// a to b, both included, in either order of a and b.
float RandFloatRange(float a, float b);
