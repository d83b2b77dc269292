#pragma once
// The value conversions and the integer arithmetic shared by every node, at
// run time and while constants are folded. None of them has undefined
// behaviour: signed results are computed in uint32_t and converted back
// (well defined since C++20), shift counts are masked, and division never
// traps.

#include <cmath>
#include <cstdint>

// Float or double to int: truncation toward zero into 64 bits, of which the
// low 32 bits are the result; NaN and values outside the 64-bit range give 0.
constexpr std::int32_t FloatToInt(double value) {
  constexpr double kTwo63 = 9223372036854775808.0;
  if (!(value >= -kTwo63 && value < kTwo63)) return 0;  // NaN fails both tests
  auto wide = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}
constexpr std::int8_t FloatToChar(double value) { return static_cast<std::int8_t>(FloatToInt(value)); }
// An int or an address keeps its low 8 bits.
constexpr std::int8_t IntToChar(std::int32_t value) { return static_cast<std::int8_t>(value); }
constexpr std::int8_t AddrToChar(std::uint32_t value) { return static_cast<std::int8_t>(value); }

// A floating value is false when it equals 0.0 and also when it is NaN (an
// unordered comparison counts as equal).
constexpr bool FloatTruth(double value) { return !(value == 0.0) && value == value; }

constexpr std::int32_t FromBits(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
constexpr std::uint32_t ToBits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) { return FromBits(ToBits(a) + ToBits(b)); }
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) { return FromBits(ToBits(a) - ToBits(b)); }
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) { return FromBits(ToBits(a) * ToBits(b)); }
constexpr std::int32_t WrapNeg(std::int32_t a) { return FromBits(0u - ToBits(a)); }
constexpr std::int32_t ShiftLeft(std::int32_t a, std::int32_t count) { return FromBits(ToBits(a) << (ToBits(count) & 31)); }
// >> on a signed value is arithmetic in C++20.
constexpr std::int32_t ShiftRight(std::int32_t a, std::int32_t count) { return a >> (ToBits(count) & 31); }
// x / 0 is 0 and INT_MIN / -1 is INT_MIN; nothing traps.
constexpr std::int32_t SafeDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return WrapNeg(a);
  return a / b;
}
// x % 0 is x and INT_MIN % -1 is 0; the sign follows the dividend.
constexpr std::int32_t SafeMod(std::int32_t a, std::int32_t b) {
  if (b == 0) return a;
  if (b == -1) return 0;
  return a % b;
}
// Char arithmetic wraps at 8 bits.
constexpr std::int8_t WrapAddChar(std::int8_t a, std::int32_t b) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(a) + ToBits(b)));
}
