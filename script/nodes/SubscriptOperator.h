#pragma once
// The subscript p[i]: element i of an array or pointer, as a value and as a
// place (a[i] = v, a[i]++, &a[i]). Arrays are used as pointers to their
// first element, so a[i] and p[i] are one operation. There is no bounds
// check (the language defines none and scripts index malloc blocks and
// (&x)[0]); every access goes through the checked script memory, so a bad
// index stops the run instead of touching anything outside it.

#include "script/nodes/BinomialOperator.h"

struct SubscriptFamily : CBinaryFamily {
  static constexpr const char* kName = "[]";
  static constexpr bool kLValue = true;
  // Never constant: a subscript over a constant address would read script
  // memory while the scripts load.
  static constexpr bool kFoldable = false;
  static constexpr bool kElementAccess = true;

  static constexpr int ResultOf(ValueKind l, ValueKind r) {
    return IsSteppingKind(l) && IsIntegerKind(r) ? static_cast<int>(ElementOf(l)) : -1;
  }

  // The left operand's address plus the index times the element size. The
  // index runs first, except in the (char*, int) class.
  template <ValueKind R, ValueKind L, ValueKind Rt>
  [[gnu::always_inline]] static ScriptAddr Address(const COperand& base, const COperand& index) {
    ScriptAddr pointer;
    std::int32_t at;
    if constexpr (L == CharP && Rt == Int) {
      pointer = EvaluateAs<L>(base);
      at = EvaluateAs<Rt>(index);
    } else {
      at = EvaluateAs<Rt>(index);
      pointer = EvaluateAs<L>(base);
    }
    return pointer + ToBits(at) * KindTraits<L>::kElementSize;
  }

  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& base, const COperand& index) {
    return LoadCell<R>(Address<R, L, Rt>(base, index));
  }

  static CExpression* Build(const char* position, CExpression* base, CExpression* index);
};

// The parser's class is (int; int*, int). Build is also called directly on
// resolved operands to address an element that an initialiser fills; it
// never deletes or changes its operands.
template <ValueKind R = Int, ValueKind L = IntP, ValueKind Rt = Int>
using CSubscriptOperator = CBinaryNode<SubscriptFamily, R, L, Rt>;
