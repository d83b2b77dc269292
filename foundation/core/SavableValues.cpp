/*
 * Loads and saves single numbers and the growth curve built from three of them, whose file order
 * is min, max, curve in both directions.
 */
#include "foundation/core/SavableValues.h"

#include <cmath>

#include "foundation/core/FileStream.h"

bool CInt::Load(CFileStream& stream) { return stream.ReadInt(value); }

bool CInt::Save(CFileStream& stream) const { return stream.WriteInt(value); }

bool CFloat::Load(CFileStream& stream) { return stream.ReadFloat(value); }

bool CFloat::Save(CFileStream& stream) const { return stream.WriteFloat(value); }

CGrowthParam::CGrowthParam(int minValue, int maxValue, float curveValue) {
  min.value = minValue;
  max.value = maxValue;
  curve.value = curveValue;
}

bool CGrowthParam::Load(CFileStream& stream) { return min.Load(stream) && max.Load(stream) && curve.Load(stream); }

bool CGrowthParam::Save(CFileStream& stream) const {
  return min.Save(stream) && max.Save(stream) && curve.Save(stream);
}

double CGrowthParam::ValueAt(int level, int maxLevel) const {
  if (maxLevel < 2) return min.value;
  // Double throughout: with a float t, level 4 of 1..10 would not give 40.
  const double t = (static_cast<double>(level) - 1.0) / (static_cast<double>(maxLevel) - 1.0);
  const double power = curve.value;
  // Below level 1 t is negative, and pow of a negative base with a fractional exponent is NaN.
  if (t < 0.0 && power != std::floor(power)) return min.value;
  // The difference is taken in double, so distant int limits cannot overflow. With min 10, max
  // 100, curve 2, level 4 of 10: t = 1/3, giving 10 + 90 / 9 = 20.
  return min.value + (static_cast<double>(max.value) - min.value) * std::pow(t, power);
}
