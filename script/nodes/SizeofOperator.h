#pragma once
// sizeof: the size in bytes of a type or of an expression's type, an int
// constant fixed at compile time. The operand is never evaluated.

#include "script/nodes/MonomialOperator.h"

struct SizeofFamily : CUnaryFamily<SizeofFamily> {
  static constexpr const char* kName = "sizeof";
  // The untyped node is always replaced when resolved; it has no value.
  template <ValueKind R, ValueKind A>
  static Native<R> Eval(CExpression*) {
    return 0;
  }
  static CExpression* Build(const char* position, CExpression* operand);
  // sizeof(type) with count 1, sizeof(type[count]) with the count.
  static CExpression* BuildFromType(const char* position, ScriptType type, int count);
};

template <ValueKind R = Int, ValueKind A = Int>
using CSizeofOperator = CUnaryNode<SizeofFamily, R, A>;
