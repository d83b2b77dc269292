#pragma once
// The 32 round brushes of the particles and trails: picture s is
// (s + 1) x (s + 1), a grey disc brightest in the middle, its outside the
// colour key 0xFF00FF. Built once at start-up.

#include <array>

#include "foundation/graphics/Dib.h"

inline constexpr int kLightCircleCount = 32;
inline constexpr int kLightCircleKey = 0xFF00FF;

extern std::array<CDib, kLightCircleCount> g_LightCircles;

void CreateLightCircles();
