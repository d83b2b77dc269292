/*
 * Narrows wide integers and floating-point values with defined results at the limits, and orders
 * records by name.
 */
#include "game/world/WorldNumbers.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "foundation/core/NamedNode.h"

int ClampToInt(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(v);
}

int SaturateToInt(double v) {
  // NaN fails both comparisons below and would reach a cast with undefined behaviour.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(v);
}

int RoundHalfAway(float v) {
  // In double the added half is exact: a float just under 0.5 gives 0, where a float sum could
  // round up to 1.
  const double d = v;
  return SaturateToInt(d < 0 ? d - 0.5 : d + 0.5);
}

float SaturateToFloat(double v) {
  // Infinities pass through; only finite values are capped.
  if (v > FLT_MAX) return std::isinf(v) ? static_cast<float>(v) : FLT_MAX;
  if (v < -FLT_MAX) return std::isinf(v) ? static_cast<float>(v) : -FLT_MAX;
  return static_cast<float>(v);
}

int CompareRecordNames(const CNamedNode* a, const CNamedNode* b) {
  // Unsigned bytes put values from 0x80 up after ASCII.
  const auto* p = reinterpret_cast<const unsigned char*>(a ? a->GetName().GetText() : "");
  const auto* q = reinterpret_cast<const unsigned char*>(b ? b->GetName().GetText() : "");
  for (; *p && *p == *q; ++p, ++q) {
  }
  if (*p == *q) return 0;
  return *p < *q ? -1 : 1;
}
