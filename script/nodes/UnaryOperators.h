/*
 * Supplies the policies that CUnaryNode combines with an operand. Resolving the parser's untyped
 * node calls Build, which settles R and A; evaluating the typed node then runs Eval with that
 * pair, reading the operand as A and returning R. None of the four overrides kFoldable, so each
 * node is constant whenever its operand is.
 */
#pragma once
// The prefix operators '~', '-', '!' and '+'. A char operand is promoted to
// int; '!' takes every non-void operand and yields an int 0 or 1.

#include "script/nodes/MonomialOperator.h"

struct BitNotFamily : CUnaryFamily<BitNotFamily> {
  static constexpr const char* kName = "~";
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    // The inversion is done on the unsigned bits and converted back, so ~5 gives -6.
    return FromBits(~ToBits(EvaluateAs<A>(operand)));
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

struct NegateFamily : CUnaryFamily<NegateFamily> {
  static constexpr const char* kName = "-";
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    // An int goes through WrapNeg because a plain minus would overflow on -2147483648. Floats use
    // the plain minus, which turns 0.0 into -0.0.
    if constexpr (R == Int) return WrapNeg(EvaluateAs<A>(operand));
    else return -EvaluateAs<A>(operand);
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

struct LogicalNotFamily : CUnaryFamily<LogicalNotFamily> {
  static constexpr const char* kName = "!";
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    // Truth is taken by the same ToBool as in '&&' and '||', so '!' of a float NaN is 1.
    return ValueOps<Native<A>>::ToBool(EvaluateAs<A>(operand)) ? 0 : 1;
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

struct UnaryPlusFamily : CUnaryFamily<UnaryPlusFamily> {
  static constexpr const char* kName = "+";
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    // The value is unchanged; a char becomes an int through the return type.
    return EvaluateAs<A>(operand);
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

template <ValueKind R = Int, ValueKind A = Int>
using CBitNotOperator = CUnaryNode<BitNotFamily, R, A>;
template <ValueKind R = Int, ValueKind A = Int>
using CNegateOperator = CUnaryNode<NegateFamily, R, A>;
template <ValueKind R = Int, ValueKind A = Int>
using CLogicalNotOperator = CUnaryNode<LogicalNotFamily, R, A>;
template <ValueKind R = Int, ValueKind A = Int>
using CUnaryPlusOperator = CUnaryNode<UnaryPlusFamily, R, A>;
