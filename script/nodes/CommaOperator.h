#pragma once
// The comma a, b: runs a and drops its value, then yields b with b's type.
// It accepts every operand, void included (the kind ptr stands for every
// pointer and for void).

#include "script/nodes/BinomialOperator.h"

struct CommaFamily : CBinaryFamily {
  static constexpr const char* kName = ",";

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    return IsScalarKind(l) && IsScalarKind(r) ? static_cast<int>(r) : -1;
  }
  // The kind of an operand: char ... string at depth 0, ptr for the rest.
  static constexpr ValueKind OperandKind(ScriptType t) { return t == kTypeVoid ? Ptr : ScalarKind(t); }

  // The left operand only ever runs for its effect, so a void one needs no
  // kind. A void right operand runs the same way and the (void) comma yields
  // the null address, which no context can use.
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& left, const COperand& right) {
    left->Execute();
    if constexpr (Rt == Ptr) {
      if (right->GetType() == kTypeVoid) {
        right->Execute();
        return 0;
      }
    }
    return EvaluateAs<Rt>(right);
  }

  // Reports nothing; null only when no memory is left.
  static CExpression* Build(const char* position, CExpression* left, CExpression* right);
};

template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
using CCommaOperator = CBinaryNode<CommaFamily, R, L, Rt>;
