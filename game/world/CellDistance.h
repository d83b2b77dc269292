#pragma once
// The distance between two cells as the world's rules measure it: x and y
// only, computed in double and rounded to float. Searches that compare many
// pairs compare the squares instead; these helpers keep the two views in
// step, so a search by squares chooses exactly what a comparison of the
// rounded distances would.

#include <cmath>

// The square of the distance, exact for every cell of a map (an integer well
// below 2^53).
inline double SquaredCellDistance(int ax, int ay, int bx, int by) {
  const double dx = static_cast<double>(ax) - bx;
  const double dy = static_cast<double>(ay) - by;
  return dx * dx + dy * dy;
}

// The distance from its square, rounded as the rules see it.
inline float CellDistanceOf(double squared) { return static_cast<float>(std::sqrt(squared)); }

// Up to this square, different squares always round to different distances:
// the roots of neighbouring squares n and n + 1 lie 1 / (root n + root
// (n + 1)) > 3.4e-4 apart, more than two float steps (at most 1.3e-4 below
// 2048), so the order of squares is the order of distances. Beyond it two
// squares may round to one distance.
inline constexpr double kDistinctSquares = 2097152.0;  // 2^21

// -1, 0 or 1 as the rounded distance of square a is below, equal to or
// above that of square b.
inline int CompareCellDistances(double a, double b) {
  if (a == b) return 0;
  if (a <= kDistinctSquares && b <= kDistinctSquares) return a < b ? -1 : 1;
  const float da = CellDistanceOf(a), db = CellDistanceOf(b);
  return da < db ? -1 : (db < da ? 1 : 0);
}
