#pragma once
// The operations behind the binary operators, shared by a binary family and
// its compound assignment ('+' and '+=', '%' and '%=' ...). Int forms never
// trap and have no undefined behaviour (Arithmetic.h); Real forms compute in
// the floating type they are given; Step moves an address by a byte offset.

#include "script/Arithmetic.h"
#include "script/Conversions.h"

struct AddOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return WrapAdd(a, b); }
  template <typename T> static T Real(T a, T b) { return a + b; }
  static ScriptAddr Step(ScriptAddr a, std::uint32_t offset) { return a + offset; }
};
struct SubOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return WrapSub(a, b); }
  template <typename T> static T Real(T a, T b) { return a - b; }
  static ScriptAddr Step(ScriptAddr a, std::uint32_t offset) { return a - offset; }
};
struct MulOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return WrapMul(a, b); }
  template <typename T> static T Real(T a, T b) { return a * b; }
};
// A floating division by zero gives an infinity or NaN, as IEEE arithmetic does.
struct DivOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return SafeDiv(a, b); }
  template <typename T> static T Real(T a, T b) { return a / b; }
};
struct ModOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return SafeMod(a, b); }
};
struct AndOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return a & b; }
};
struct OrOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return a | b; }
};
struct XorOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return a ^ b; }
};
struct ShlOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return ShiftLeft(a, b); }
};
struct ShrOp {
  static std::int32_t Int(std::int32_t a, std::int32_t b) { return ShiftRight(a, b); }
};

// The two operands of a numeric class converted to its result kind R (a char
// sign-extended, an integer converted to float or double) and combined there.
template <class Op, ValueKind R, ValueKind L, ValueKind Rt>
Native<R> CombineNumbers(Native<L> a, Native<Rt> b) {
  if constexpr (R == Int) return Op::Int(Convert<Int, L>(a), Convert<Int, Rt>(b));
  else return Op::template Real<Native<R>>(Convert<R, L>(a), Convert<R, Rt>(b));
}

// An address moved by a char or int count of elements of the pointer kind P.
template <class Op, ValueKind P>
ScriptAddr StepAddress(ScriptAddr address, std::int32_t count) {
  return Op::Step(address, ToBits(count) * KindTraits<P>::kElementSize);
}

// The value a string appends for a right operand of kind K: the "%d" text of
// a char or int, the "%f" text of a float or double (as a double), a string's
// text, and the "%p" text of any pointer.
template <ValueKind K>
auto Appendable(const Native<K>& value) {
  if constexpr (K == Char || K == Int) return static_cast<int>(value);
  else if constexpr (K == Float || K == Double) return static_cast<double>(value);
  else if constexpr (K == String) return value;
  else return ScriptPtr{value};
}
