#pragma once
// The arithmetic rules of the game world. Scenario numbers are any 32-bit
// values and floats from files may be huge or NaN, so sums are taken in 64
// bits and every narrowing saturates instead of wrapping or invoking
// undefined behaviour.

#include <cstdint>

class CNamedNode;

// v clamped to the signed 32-bit range.
int ClampToInt(std::int64_t v);
// v converted to int, truncating toward zero and saturating at the signed
// 32-bit range; NaN gives 0.
int SaturateToInt(double v);
// The value rounded half away from zero (v - 0.5 truncated when negative,
// v + 0.5 truncated otherwise), saturated like SaturateToInt.
int RoundHalfAway(float v);

// v as a float, finite values beyond the float range saturating at the
// largest float (a curve evaluated at a stored level far above its limit).
float SaturateToFloat(double v);

// The order of learned entries and item stacks: the two records' names
// compared byte by byte as unsigned values up to the first NUL, a prefix
// first; -1, 0 or 1. A missing record counts as the empty name.
int CompareRecordNames(const CNamedNode* a, const CNamedNode* b);
