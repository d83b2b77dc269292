/*
 * Gives each arithmetic operator its policy: which operand kinds have a class, how a node computes
 * its value, and which factory builds it. The parser's untyped node calls Build when it is
 * resolved; MakeBinary then asks ResultOf for the result kind and creates the typed node, whose
 * evaluation runs Eval or, for two ints in a recognised shape, CombineInts. Build and ResultOf
 * must agree: for a pair that Build accepts but ResultOf answers with -1, MakeBinary returns null
 * and no message is reported.
 */
#pragma once
// The arithmetic binary operators. '&', '^', '|', '<<', '>>' and '%' take
// char and int only; '*' and '/' any two numbers; '+' and '-' numbers,
// pointers stepped by whole elements, and for '+' a string that appends the
// text of its right operand. Numbers meet in int (a char sign-extended),
// float or double; no operator yields a char.

#include "script/ScriptMessages.h"
#include "script/nodes/BinaryOperations.h"
#include "script/nodes/BinomialOperator.h"

// Both operands of a numeric class, left first, combined in its result kind.
template <class Op, ValueKind R, ValueKind L, ValueKind Rt>
Native<R> EvaluateNumbers(const COperand& left, const COperand& right) {
  // Separate statements fix the order; as arguments of one call the operands could run in either
  // order, which shows when both have side effects.
  Native<L> a = EvaluateAs<L>(left);
  Native<Rt> b = EvaluateAs<Rt>(right);
  return CombineNumbers<Op, R, L, Rt>(a, b);
}

// '&', '^', '|', '<<', '>>' and '%'. Quoted is the operator as the message
// formats hold it ("%%" for '%').
template <class Op, FixedText Name, FixedText Quoted = Name>
struct IntegerFamily : CBinaryFamily {
  // The dump prints this as an argument, so modulo is a single "%" here, while its messages need
  // the doubled form.
  static constexpr const char* kName = Name.text;
  using Messages = OperatorMessages<Quoted>;
  // Build tests whole type codes with this; ResultOf repeats the rule on value kinds at compile
  // time.
  static constexpr bool Accepts(ScriptType t) { return IsCharOrInt(t); }

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    // The -1 also keeps the code compiling: the operations used here have no Real form, so a float
    // class could not be instantiated.
    return IsIntegerKind(l) && IsIntegerKind(r) ? static_cast<int>(Int) : -1;
  }
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    return EvaluateNumbers<Op, R, L, Rt>(left, right);
  }
  // Its presence makes MakeBinary send the (Int, Int) pair to MakeIntBinary, which picks a class
  // by operand shape. Pairs with a char still go through Eval.
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return Op::Int(a, b); }
  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

// '*' and '/'.
template <class Op, FixedText Name>
struct MultiplicativeFamily : CBinaryFamily {
  static constexpr const char* kName = Name.text;
  using Messages = OperatorMessages<Name>;
  static constexpr bool Accepts(ScriptType t) { return IsNumeric(t); }

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    // Two chars meet in Int, an int and a float in Float; thus 7 / 2 is an integer division and 7
    // / 2.0 a double one.
    return IsNumericKind(l) && IsNumericKind(r) ? static_cast<int>(NumericResult(l, r)) : -1;
  }
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    return EvaluateNumbers<Op, R, L, Rt>(left, right);
  }
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return Op::Int(a, b); }
  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

// There is no Accepts here, because whether an operand fits depends on the other one; Build tests
// the pair itself.
struct AddFamily : CBinaryFamily {
  static constexpr const char* kName = "+";
  using Messages = OperatorMessages<"+">;

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    if (IsNumericKind(l) && IsNumericKind(r)) return static_cast<int>(NumericResult(l, r));
    if (l == String) return IsScalarKind(r) ? static_cast<int>(String) : -1;
    // The pointer's kind is the result on either side: (Int, IntP) and (IntP, Int) both give IntP.
    // The generic Ptr is no stepping kind and gets no class.
    if (IsIntegerKind(l) && IsSteppingKind(r)) return static_cast<int>(r);
    if (IsSteppingKind(l) && IsIntegerKind(r)) return static_cast<int>(l);
    return -1;
  }

  // Operands run left first in every class.
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    // Appendable turns the right value into what is printed: a char of value 65 appends "65", not
    // a letter.
    if constexpr (R == String) {
      CString text = EvaluateAs<L>(left);
      Native<Rt> value = EvaluateAs<Rt>(right);
      return text + Appendable<Rt>(value);
    } else if constexpr (IsSteppingKind(L)) {
      ScriptAddr address = EvaluateAs<L>(left);
      // The count is scaled by the element size with 32-bit wrapping: an int* at 100 plus 3 gives
      // 112, and plus -1 gives 96.
      return StepAddress<AddOp, L>(address, EvaluateAs<Rt>(right));
    } else if constexpr (IsSteppingKind(Rt)) {
      // StepAddress wants the address first, but here the count is the left operand, so it is read
      // into a local before the pointer is evaluated.
      std::int32_t count = EvaluateAs<L>(left);
      return StepAddress<AddOp, Rt>(EvaluateAs<Rt>(right), count);
    } else {
      return EvaluateNumbers<AddOp, R, L, Rt>(left, right);
    }
  }
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return AddOp::Int(a, b); }
  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

struct SubtractFamily : CBinaryFamily {
  static constexpr const char* kName = "-";
  using Messages = OperatorMessages<"-">;

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    if (IsNumericKind(l) && IsNumericKind(r)) return static_cast<int>(NumericResult(l, r));
    if (IsSteppingKind(l) && IsIntegerKind(r)) return static_cast<int>(l);
    // A distance exists only between equal kinds; (IntP, CharP) has no class, nor has an integer
    // minus a pointer.
    if (IsSteppingKind(l) && l == r) return static_cast<int>(Int);
    return -1;
  }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    // Must precede the test of L alone, which also holds for two pointers and would take the right
    // address as a count.
    if constexpr (IsSteppingKind(L) && IsSteppingKind(Rt)) {
      // The wrapped 32-bit distance in whole elements (the size is 1, 4 or
      // 8, so the division cannot trap).
      ScriptAddr a = EvaluateAs<L>(left);
      ScriptAddr b = EvaluateAs<Rt>(right);
      // The difference is made signed before dividing: int* values 100 and 112 give -12 / 4 = -3,
      // where an unsigned division would give 1073741821. A distance that is no multiple of the
      // size is cut toward zero.
      return FromBits(a - b) / static_cast<std::int32_t>(KindTraits<L>::kElementSize);
    } else if constexpr (IsSteppingKind(L)) {
      ScriptAddr address = EvaluateAs<L>(left);
      // SubOp subtracts the scaled offset, so an int* at 112 minus 3 gives 100.
      return StepAddress<SubOp, L>(address, EvaluateAs<Rt>(right));
    } else {
      return EvaluateNumbers<SubOp, R, L, Rt>(left, right);
    }
  }
  static std::int32_t CombineInts(std::int32_t a, std::int32_t b) { return SubOp::Int(a, b); }
  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

using BitAndFamily = IntegerFamily<AndOp, "&">;
using BitXorFamily = IntegerFamily<XorOp, "^">;
using BitOrFamily = IntegerFamily<OrOp, "|">;
using ShiftLeftFamily = IntegerFamily<ShlOp, "<<">;
using ShiftRightFamily = IntegerFamily<ShrOp, ">>">;
using ModuloFamily = IntegerFamily<ModOp, "%", "%%">;
using MultiplyFamily = MultiplicativeFamily<MulOp, "*">;
using DivideFamily = MultiplicativeFamily<DivOp, "/">;

// In all these aliases the defaults name the untyped node that Create makes, whatever its operands
// turn out to be. R must stay Int, because CBinomialOperator::Resolve casts the untyped nodes of a
// long chain to CChainableNode<Int>.
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CBitAndOperator = CBinaryNode<BitAndFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CBitXorOperator = CBinaryNode<BitXorFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CBitOrOperator = CBinaryNode<BitOrFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CShiftLeftOperator = CBinaryNode<ShiftLeftFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CShiftRightOperator = CBinaryNode<ShiftRightFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CModuloOperator = CBinaryNode<ModuloFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CMultiplyOperator = CBinaryNode<MultiplyFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CDivideOperator = CBinaryNode<DivideFamily, R, L, Rt>;
// A string or pointer sum also starts as this (Int, Int, Int) node; resolving replaces it with the
// class for the real kinds.
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CAddOperator = CBinaryNode<AddFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CSubtractOperator = CBinaryNode<SubtractFamily, R, L, Rt>;
