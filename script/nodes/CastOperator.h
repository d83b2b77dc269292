#pragma once
// The conversion family: every change of type in a script goes through it.
// Build is the permissive factory (explicit casts, assignments), CreateCast
// the strict one with narrowing warnings (arguments, return values,
// initialisers).

#include "script/Conversions.h"
#include "script/nodes/MonomialOperator.h"

struct CastFamily : CUnaryFamily<CastFamily> {
  static constexpr const char* kName = "cast";

  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    return Convert<R, A>(EvaluateAs<A>(operand));
  }
  // A cast node rebuilds towards its own type code.
  static CExpression* Rebuild(const char* position, CExpression* operand, ScriptType type) {
    return Build(position, operand, type);
  }

  static CExpression* Build(const char* position, CExpression* operand, ScriptType target);
  static CExpression* CreateCast(const char* position, CExpression* operand, ScriptType target);
  // The parser's cast node: carries the target type until it is resolved.
  static CExpression* CreateIntRetype(const char* position, CExpression* operand, ScriptType target);
};

template <ValueKind R = Int, ValueKind A = Int>
using CCastOperator = CUnaryNode<CastFamily, R, A>;
