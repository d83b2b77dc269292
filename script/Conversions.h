#pragma once
// The value conversions between the scalar kinds (char, int, float, double,
// string, ptr), used by the casts and the conditional operator. Only the
// pairs that have a class exist; any other pair fails to compile.

#include <cfloat>

#include "script/Arithmetic.h"
#include "script/ValueKind.h"

constexpr bool IsScalarKind(ValueKind k) { return k <= Ptr; }

// Whether a cast class converts A to R: everything except float, double and
// string to a pointer, and a pointer to float or double.
constexpr bool HasConversion(ValueKind r, ValueKind a) {
  if (!IsScalarKind(r) || !IsScalarKind(a)) return false;
  if (r == Ptr && (a == Float || a == Double || a == String)) return false;
  if (a == Ptr && (r == Float || r == Double)) return false;
  return true;
}

// Rounds to single precision; values beyond its range become infinities
// instead of an undefined conversion.
inline float NarrowToFloat(double value) {
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

template <ValueKind R, ValueKind A>
Native<R> Convert(const Native<A>& v) {
  static_assert(HasConversion(R, A), "no conversion between these kinds");
  if constexpr (R == A) {
    return v;
  } else if constexpr (R == Char) {
    if constexpr (A == Int) return IntToChar(v);
    else if constexpr (A == Float || A == Double) return FloatToChar(v);
    else if constexpr (A == String) return static_cast<std::int8_t>(v.ToChar());
    else return AddrToChar(v);
  } else if constexpr (R == Int) {
    if constexpr (A == Char) return v;
    else if constexpr (A == Float || A == Double) return FloatToInt(v);
    else if constexpr (A == String) return v.ToInt();
    else return FromBits(v);
  } else if constexpr (R == Float) {
    if constexpr (A == Char || A == Int) return static_cast<float>(v);
    else if constexpr (A == Double) return NarrowToFloat(v);
    else return v.ToFloat();
  } else if constexpr (R == Double) {
    if constexpr (A == String) return v.ToDouble();
    else return static_cast<double>(v);
  } else if constexpr (R == String) {
    if constexpr (A == Char || A == Int) return CString(static_cast<int>(v));
    else if constexpr (A == Float || A == Double) return CString(static_cast<double>(v));
    else return CString(ScriptPtr{v});
  } else {
    // To an address: a char is sign-extended first.
    return ToBits(static_cast<std::int32_t>(v));
  }
}
