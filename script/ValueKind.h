#pragma once
// The twelve result kinds of typed expression nodes. A node's kind fixes how
// it hands out its value and which constant class folds it; the node's type
// code, not its kind, says what a pointer points to.

#include <cstdint>

#include "foundation/core/CString.h"
#include "script/ScriptType.h"
#include "script/runtime/ScriptMemory.h"

enum class ValueKind { Char, Int, Float, Double, String, Ptr, CharP, IntP, FloatP, DoubleP, StringP, PtrP };

// Short names for template arguments: the kinds char ... ptr* are written
// Char ... PtrP, so "CCastOperator<int,char>" reads CCastOperator<Int, Char>.
inline constexpr ValueKind Char = ValueKind::Char;
inline constexpr ValueKind Int = ValueKind::Int;
inline constexpr ValueKind Float = ValueKind::Float;
inline constexpr ValueKind Double = ValueKind::Double;
inline constexpr ValueKind String = ValueKind::String;
inline constexpr ValueKind Ptr = ValueKind::Ptr;
inline constexpr ValueKind CharP = ValueKind::CharP;
inline constexpr ValueKind IntP = ValueKind::IntP;
inline constexpr ValueKind FloatP = ValueKind::FloatP;
inline constexpr ValueKind DoubleP = ValueKind::DoubleP;
inline constexpr ValueKind StringP = ValueKind::StringP;
inline constexpr ValueKind PtrP = ValueKind::PtrP;

constexpr bool IsPointerKind(ValueKind k) { return k >= Ptr; }

template <ValueKind K> struct KindTraits;
template <> struct KindTraits<Char> { using Native = std::int8_t; static constexpr std::uint32_t kCellSize = 1; };
template <> struct KindTraits<Int> { using Native = std::int32_t; static constexpr std::uint32_t kCellSize = 4; };
template <> struct KindTraits<Float> { using Native = float; static constexpr std::uint32_t kCellSize = 4; };
template <> struct KindTraits<Double> { using Native = double; static constexpr std::uint32_t kCellSize = 8; };
template <> struct KindTraits<String> { using Native = CString; static constexpr std::uint32_t kCellSize = 8; };

// Every pointer kind hands out a 4-byte address; they differ in the size of
// what they point to (the step of pointer arithmetic).
template <std::uint32_t ElementSize>
struct PointerTraits {
  using Native = ScriptAddr;
  static constexpr std::uint32_t kCellSize = 4;
  static constexpr std::uint32_t kElementSize = ElementSize;
};
template <> struct KindTraits<Ptr> : PointerTraits<1> {};
template <> struct KindTraits<CharP> : PointerTraits<1> {};
template <> struct KindTraits<IntP> : PointerTraits<4> {};
template <> struct KindTraits<FloatP> : PointerTraits<4> {};
template <> struct KindTraits<DoubleP> : PointerTraits<8> {};
template <> struct KindTraits<StringP> : PointerTraits<8> {};
template <> struct KindTraits<PtrP> : PointerTraits<4> {};

template <ValueKind K> using Native = typename KindTraits<K>::Native;

// Scalar rule: char, int, float, double and string give their own kinds,
// every other non-void code (any pointer) gives ptr; void uses int.
constexpr ValueKind ScalarKind(ScriptType type) {
  switch (type) {
    case kTypeChar: return Char;
    case kTypeInt: case kTypeVoid: return Int;
    case kTypeFloat: return Float;
    case kTypeDouble: return Double;
    case kTypeString: return String;
    default: return Ptr;
  }
}

// Element rule, for a pointer to the first element of an array of the type:
// char ... string give char* ... string*, every other element type ptr*.
constexpr ValueKind ElementKind(ScriptType element) {
  switch (element) {
    case kTypeChar: return CharP;
    case kTypeInt: return IntP;
    case kTypeFloat: return FloatP;
    case kTypeDouble: return DoubleP;
    case kTypeString: return StringP;
    default: return PtrP;
  }
}

// Calls f(KindTag<K>{}) with the kind as a compile-time value, so factories
// can turn a kind chosen at run time into the one class for it.
template <ValueKind K> struct KindTag { static constexpr ValueKind value = K; };

template <typename F>
decltype(auto) WithKind(ValueKind k, F&& f) {
  switch (k) {
    case Char: return f(KindTag<Char>{});
    case Float: return f(KindTag<Float>{});
    case Double: return f(KindTag<Double>{});
    case String: return f(KindTag<String>{});
    case Ptr: return f(KindTag<Ptr>{});
    case CharP: return f(KindTag<CharP>{});
    case IntP: return f(KindTag<IntP>{});
    case FloatP: return f(KindTag<FloatP>{});
    case DoubleP: return f(KindTag<DoubleP>{});
    case StringP: return f(KindTag<StringP>{});
    case PtrP: return f(KindTag<PtrP>{});
    case Int: break;
  }
  return f(KindTag<Int>{});
}
