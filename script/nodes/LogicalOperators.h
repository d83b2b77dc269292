#pragma once
// '&&' and '||': the int 0 or 1 from two truth values, running the right
// operand only when the left one does not decide. Every non-void operand
// has a truth: a number that is not 0 (a float NaN or -0.0 is false), a
// non-empty string, a non-null pointer.

#include "script/ScriptMessages.h"
#include "script/nodes/BinomialOperator.h"

// Deciding is the left truth that settles the result by itself: false for
// '&&', true for '||'.
template <bool Deciding, FixedText Name>
struct LogicalFamily : CBinaryFamily {
  static constexpr const char* kName = Name.text;
  using Messages = OperatorMessages<Name>;

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    return IsScalarKind(l) && IsScalarKind(r) ? static_cast<int>(Int) : -1;
  }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    // A string operand's temporary goes as soon as its truth is taken.
    if (ValueOps<Native<L>>::ToBool(EvaluateAs<L>(left)) == Deciding) return Deciding ? 1 : 0;
    return ValueOps<Native<Rt>>::ToBool(EvaluateAs<Rt>(right)) ? 1 : 0;
  }

  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

using LogicalAndFamily = LogicalFamily<false, "&&">;
using LogicalOrFamily = LogicalFamily<true, "||">;

template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CLogicalAndOperator = CBinaryNode<LogicalAndFamily, R, L, Rt>;
template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CLogicalOrOperator = CBinaryNode<LogicalOrFamily, R, L, Rt>;
