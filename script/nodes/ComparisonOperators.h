#pragma once
// The comparisons '==', '!=', '<', '<=', '>' and '>=': each yields the int 0
// or 1. Numbers compare with numbers, a string with a string (byte by byte,
// unsigned), and a pointer only with a pointer of exactly its own type (as
// an unsigned 32-bit address).

#include <type_traits>
#include <utility>

#include "script/Conversions.h"
#include "script/ScriptMessages.h"
#include "script/nodes/BinomialOperator.h"

// The typing the six comparisons share: a void operand (1), a string against
// a number (2), a pointer against a different depth or a non-pointer (3),
// pointers to different bases (4). The result kind is int throughout.
struct ComparisonTyping {
  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    bool numbers = IsNumericKind(l) && IsNumericKind(r);
    return numbers || (l == String && r == String) || (l == PtrP && r == PtrP) ? static_cast<int>(Int) : -1;
  }
  // The operand kinds of the class for two type codes; throws the codes above.
  static void Classify(ScriptType lt, ScriptType rt, ValueKind* l, ValueKind* r);
};

// The kind in which '==' compares a numeric pair: an int meeting a float is
// rounded to float, while a float meeting a char or int compares exactly, as
// doubles.
constexpr ValueKind EqualityKind(ValueKind l, ValueKind r) {
  if (l == Float && IsIntegerKind(r)) return Double;
  return NumericResult(l, r);
}

// Two values are equal in '==' unless one is less or greater: so a NaN on
// either side counts as equal.
template <typename T>
bool EqualOrUnordered(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) return !(a < b) && !(a > b);
  else return a == b;
}

// An operand read in the kind K its class compares in: a number converted
// (a char sign-extended), a string or an address as it is.
template <ValueKind K, ValueKind A>
Native<K> ReadAs(const COperand& node) {
  if constexpr (IsNumericKind(K)) return Convert<K, A>(EvaluateAs<A>(node));
  else return EvaluateAs<A>(node);
}

// The value pair of a comparison class; both operands always run, the left
// one first unless RightFirst.
template <ValueKind K, ValueKind L, ValueKind Rt, bool RightFirst>
std::pair<Native<K>, Native<K>> ComparedPair(const COperand& left, const COperand& right) {
  if constexpr (RightFirst) {
    Native<K> b = ReadAs<K, Rt>(right);
    Native<K> a = ReadAs<K, L>(left);
    return {std::move(a), std::move(b)};
  } else {
    Native<K> a = ReadAs<K, L>(left);
    Native<K> b = ReadAs<K, Rt>(right);
    return {std::move(a), std::move(b)};
  }
}

// Two string operands that are cells (see COperand::IsPureCell) compare in
// place, their texts read where they lie: the same checks, in the same
// order, as reading them as values. False, having compared nothing, for
// other operands or for a cell that is missing (its value's read stops the
// run).
template <bool RightFirst>
bool CompareStringCells(const COperand& left, const COperand& right, int* result) {
  if (!left.IsPureStringCell() || !right.IsPureStringCell()) return false;
  const COperand& first = RightFirst ? right : left;
  const COperand& second = RightFirst ? left : right;
  ScriptAddr firstCell = first.template CellAddress<String>();
  if (firstCell == 0) return false;
  CStringView firstText = ViewStringCell(firstCell);
  ScriptAddr secondCell = second.template CellAddress<String>();
  if (secondCell == 0) return false;
  CStringView secondText = ViewStringCell(secondCell);
  *result = RightFirst ? CompareStringViews(secondText, firstText) : CompareStringViews(firstText, secondText);
  return true;
}

struct EqualFamily : CBinaryFamily, ComparisonTyping {
  static constexpr const char* kName = "==";
  static constexpr IntRelation kIntRelation = IntRelation::Equal;
  using Messages = OperatorMessages<"==">;
  static constexpr bool LeftValueFirst(ValueKind l, ValueKind r) { return !((l == Int && r == Char) || l == String); }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    // (int, char) and (string, string) run the right operand first.
    constexpr bool kRightFirst = (L == Int && Rt == Char) || L == String;
    if constexpr (L == String) {
      int order;
      if (CompareStringCells<kRightFirst>(left, right, &order)) return order == 0 ? 1 : 0;
    }
    if constexpr (L == PtrP || L == String) {
      auto [a, b] = ComparedPair<L, L, Rt, kRightFirst>(left, right);
      return a == b ? 1 : 0;
    } else {
      auto [a, b] = ComparedPair<EqualityKind(L, Rt), L, Rt, kRightFirst>(left, right);
      return EqualOrUnordered(a, b) ? 1 : 0;
    }
  }
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return a == b ? 1 : 0; }

  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

// The relations of the other five comparisons. Each is false when a NaN is
// involved, as IEEE comparisons are; '!=' negates the '==' test, so a NaN
// counts as equal there too. Unlike '==', they compare a float and an int in
// float (the common kind).
struct GreaterRelation {
  static constexpr IntRelation kInt = IntRelation::Greater;
  template <typename T> static bool Test(const T& a, const T& b) { return a > b; }
};
struct GreaterEqualRelation {
  static constexpr IntRelation kInt = IntRelation::GreaterEqual;
  template <typename T> static bool Test(const T& a, const T& b) { return a >= b; }
};
struct LessRelation {
  static constexpr IntRelation kInt = IntRelation::Less;
  template <typename T> static bool Test(const T& a, const T& b) { return a < b; }
};
struct LessEqualRelation {
  static constexpr IntRelation kInt = IntRelation::LessEqual;
  template <typename T> static bool Test(const T& a, const T& b) { return a <= b; }
};
struct NotEqualRelation {
  static constexpr IntRelation kInt = IntRelation::NotEqual;
  template <typename T> static bool Test(const T& a, const T& b) { return !EqualOrUnordered(a, b); }
};

// One family per relation: numbers compare in their common kind (int, float
// or double), strings by their bytes, pointers as unsigned addresses. The
// operands run left first.
template <class Relation, FixedText Name>
struct RelationFamily : CBinaryFamily, ComparisonTyping {
  static constexpr const char* kName = Name.text;
  static constexpr IntRelation kIntRelation = Relation::kInt;
  using Messages = OperatorMessages<Name>;

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    if constexpr (L == String) {
      int order;
      if (CompareStringCells<false>(left, right, &order)) return Relation::Test(order, 0) ? 1 : 0;
    }
    constexpr ValueKind kCompared = IsNumericKind(L) ? NumericResult(L, Rt) : L;
    auto [a, b] = ComparedPair<kCompared, L, Rt, false>(left, right);
    return Relation::Test(a, b) ? 1 : 0;
  }
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return Relation::Test(a, b) ? 1 : 0; }

  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

using GreaterFamily = RelationFamily<GreaterRelation, ">">;
using GreaterEqualFamily = RelationFamily<GreaterEqualRelation, ">=">;
using LessFamily = RelationFamily<LessRelation, "<">;
using LessEqualFamily = RelationFamily<LessEqualRelation, "<=">;
using NotEqualFamily = RelationFamily<NotEqualRelation, "!=">;

// '==' keeps its two operand kinds; the result is always int.
template <ValueKind L = Int, ValueKind Rt = Int>
using CEqualOperator = CBinaryNode<EqualFamily, Int, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CGreaterOperator = CBinaryNode<GreaterFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CGreaterEqualOperator = CBinaryNode<GreaterEqualFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CLessOperator = CBinaryNode<LessFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CLessEqualOperator = CBinaryNode<LessEqualFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CNotEqualOperator = CBinaryNode<NotEqualFamily, R, L, Rt>;
