#pragma once
// The ten compound assignments. '+=', '-=', '*=' and '/=' work on numbers;
// '+=' and '-=' also step pointers by whole elements and '+=' appends to
// strings. '%=', '&=', '|=', '^=', '<<=' and '>>=' take char and int only.
// Every class is named by target kind and source kind, and yields the
// target's new value.

#include "script/nodes/AssignOperator.h"
#include "script/nodes/BinaryOperations.h"

// The target's new value from its old one and the source's value.
template <class Op, ValueKind R, ValueKind Rt>
Native<R> CombineCompound(const Native<R>& old, const Native<Rt>& value) {
  if constexpr (IsPointerKind(R)) {
    return StepAddress<Op, R>(old, value);
  } else if constexpr (IsIntegerKind(R) && IsIntegerKind(Rt)) {
    // 32-bit integer arithmetic; a char target keeps the low 8 bits.
    return Convert<R, Int>(Op::Int(old, value));
  } else {
    // In double, both values exact, then converted like '=' does: truncated
    // by the 64-bit rule for an integer target, rounded once for a float.
    return Convert<R, Double>(Op::template Real<double>(old, value));
  }
}

// The update of every compound class: the target's cell is taken first,
// except that a string target evaluates the source first.
// A string target is appended to in place (see AppendStringCell); the
// result is its cell.
template <ValueKind Rt>
ScriptAddr AppendCompound(const COperand& target, const COperand& source) {
  Native<Rt> value = EvaluateAs<Rt>(source);
  ScriptAddr cell = target.template Address<String>();
  if constexpr (Rt == String) {
    AppendStringCell(cell, value.GetText(), static_cast<std::uint32_t>(value.GetLength()));
  } else {
    CString suffix = CString() + Appendable<Rt>(value);
    AppendStringCell(cell, suffix.GetText(), static_cast<std::uint32_t>(suffix.GetLength()));
  }
  return cell;
}

template <class Op, ValueKind R, ValueKind Rt>
Native<R> EvaluateCompound(const COperand& target, const COperand& source) {
  if constexpr (R == String) {
    return LoadCell<String>(AppendCompound<Rt>(target, source));
  } else {
    // Another target's cell is checked only once the source has run.
    unsigned char* place = nullptr;
    ScriptAddr cell = 0;
    if (target.IsVariable()) place = target.template Place<R>();
    else cell = target.template Address<R>();
    Native<Rt> value = EvaluateAs<Rt>(source);
    if (place == nullptr) place = ScriptBytes(cell, KindTraits<R>::kCellSize);
    Native<R> old;
    std::memcpy(&old, place, sizeof(old));
    Native<R> result = CombineCompound<Op, R, Rt>(old, value);
    std::memcpy(place, &result, sizeof(result));
    return result;
  }
}

// '+=', '-=', '*=' and '/='. Name is the operator; Tail ends the narrowing
// warnings (see NarrowingWarnings).
template <class Op, FixedText Name, FixedText Tail = " \n">
struct ArithmeticAssignFamily : CAssignFamily<ArithmeticAssignFamily<Op, Name, Tail>> {
  static constexpr const char* kName = Name.text;
  using Messages = OperatorMessages<Name>;
  using Warnings = NarrowingWarnings<Name, Tail>;
  // Only '+=' appends to strings; '+=' and '-=' step pointers; a string or
  // pointer target of '*=' and '/=' is followed by a complaint about a source
  // that is no number either.
  static constexpr bool kStrings = std::is_same_v<Op, AddOp>;
  static constexpr bool kPointers = kStrings || std::is_same_v<Op, SubOp>;
  static constexpr bool kBadTargetChecksSource = !kPointers;

  static constexpr int ResultOf(ValueKind t, ValueKind s) {
    if (IsNumericKind(t)) return IsNumericKind(s) ? static_cast<int>(t) : -1;
    if (t == String && kStrings) return IsScalarKind(s) ? static_cast<int>(t) : -1;
    if (IsSteppingKind(t) && kPointers) return IsIntegerKind(s) ? static_cast<int>(t) : -1;
    return -1;
  }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& target, const COperand& source) {
    return EvaluateCompound<Op, R, Rt>(target, source);
  }
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static void Run(const COperand& target, const COperand& source) {
    if constexpr (R == String) AppendCompound<Rt>(target, source);
    else EvaluateCompound<Op, R, Rt>(target, source);
  }

  static CExpression* Dispatch(const char* position, CExpression* target, CExpression*& source);
  static void ReportBadTarget(const char* position, ScriptType target, ScriptType source);
};

// '%=', '&=', '|=', '^=', '<<=' and '>>=': char or int targets and sources.
// Quoted is the operator as the message formats hold it ("%%=").
template <class Op, FixedText Name, FixedText Quoted = Name>
struct IntegerAssignFamily : CAssignFamily<IntegerAssignFamily<Op, Name, Quoted>> {
  static constexpr const char* kName = Name.text;
  using Messages = OperatorMessages<Quoted>;

  static constexpr int ResultOf(ValueKind t, ValueKind s) {
    return IsIntegerKind(t) && IsIntegerKind(s) ? static_cast<int>(t) : -1;
  }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& target, const COperand& source) {
    return EvaluateCompound<Op, R, Rt>(target, source);
  }

  static CExpression* Dispatch(const char* position, CExpression* target, CExpression*& source);
  static void ReportBadTarget(const char* position, ScriptType target, ScriptType source);
};

using AddAssignFamily = ArithmeticAssignFamily<AddOp, "+=">;
using SubAssignFamily = ArithmeticAssignFamily<SubOp, "-=">;
using MulAssignFamily = ArithmeticAssignFamily<MulOp, "*=">;
// Of the '/=' warnings only float into char has the blank before the line feed.
using DivAssignFamily = ArithmeticAssignFamily<DivOp, "/=", "\n">;
using ModAssignFamily = IntegerAssignFamily<ModOp, "%=", "%%=">;
using AndAssignFamily = IntegerAssignFamily<AndOp, "&=">;
using OrAssignFamily = IntegerAssignFamily<OrOp, "|=">;
using XorAssignFamily = IntegerAssignFamily<XorOp, "^=">;
using ShlAssignFamily = IntegerAssignFamily<ShlOp, "<<=">;
using ShrAssignFamily = IntegerAssignFamily<ShrOp, ">>=">;

// The parser's classes are (int, int); a pointer target's kind is its
// stepping kind (char* ... string*, ptr* for void* and deeper pointers).
template <ValueKind T = Int, ValueKind S = Int>
using CAddAssignOperator = CBinaryNode<AddAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CSubAssignOperator = CBinaryNode<SubAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CMulAssignOperator = CBinaryNode<MulAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CDivAssignOperator = CBinaryNode<DivAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CModAssignOperator = CBinaryNode<ModAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CAndAssignOperator = CBinaryNode<AndAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using COrAssignOperator = CBinaryNode<OrAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CXorAssignOperator = CBinaryNode<XorAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CShlAssignOperator = CBinaryNode<ShlAssignFamily, T, T, S>;
template <ValueKind T = Int, ValueKind S = Int>
using CShrAssignOperator = CBinaryNode<ShrAssignFamily, T, T, S>;
