#pragma once
// '&' (the address of an lvalue) and '*' (the value a pointer points to; an
// lvalue itself, so *p = v, (*p)++ and &*p work).

#include "script/nodes/MonomialOperator.h"

struct AddressOfFamily : CUnaryFamily<AddressOfFamily> {
  static constexpr const char* kName = "&";
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    return operand->GetAddress();
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

struct IndirectionFamily : CUnaryFamily<IndirectionFamily> {
  static constexpr const char* kName = "*";
  static constexpr bool kLValue = true;
  // Never constant, so folding never reads script memory while scripts load
  // (and an assignment through a constant address is never done at load).
  static constexpr bool kFoldable = false;

  template <ValueKind R, ValueKind A>
  static Native<R> Eval(const COperand& operand) {
    return LoadCell<R>(EvaluateAs<A>(operand));
  }
  // The pointer value itself, nothing read.
  template <ValueKind R, ValueKind A>
  static ScriptAddr Address(const COperand& operand) {
    return EvaluateAs<A>(operand);
  }
  static CExpression* Build(const char* position, CExpression* operand);
};

template <ValueKind R = IntP, ValueKind A = Int>
using CAddressOfOperator = CUnaryNode<AddressOfFamily, R, A>;
template <ValueKind R = Int, ValueKind A = IntP>
using CIndirectionOperator = CUnaryNode<IndirectionFamily, R, A>;
