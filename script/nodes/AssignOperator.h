#pragma once
// Simple assignment '=', and the skeleton that all eleven assignment
// families share. An assignment class is named by target kind and source
// kind (CAssignOperator<Int, Char> stores a char into an int); its result
// kind is the target's and its type code the target's full type code. One
// class, CAssignOperator<Ptr, Ptr>, serves every pointer target.

#include "script/Conversions.h"
#include "script/ScriptMessages.h"
#include "script/nodes/BinomialOperator.h"
#include "script/runtime/Script.h"

// The error codes of the assignment skeleton (thrown as int).
inline constexpr int kAssignVoidOperand = 1;
inline constexpr int kAssignNotLValue = 2;
inline constexpr int kAssignBadTarget = 3;
inline constexpr int kAssignBadSource = 4;
inline constexpr int kAssignPointerNeedsInteger = 5;

// Reports the narrowing warning of a numeric pair, if it has one: float or
// double into char or int, double into float.
template <class Warnings>
void WarnNarrowing(const char* position, ScriptType target, ScriptType source) {
  const char* text = nullptr;
  if (target == kTypeChar || target == kTypeInt) {
    bool toChar = target == kTypeChar;
    if (source == kTypeFloat) text = toChar ? Warnings::kFloatToChar : Warnings::kFloatToInt;
    if (source == kTypeDouble) text = toChar ? Warnings::kDoubleToChar : Warnings::kDoubleToInt;
  } else if (target == kTypeFloat && source == kTypeDouble) {
    text = Warnings::kDoubleToFloat;
  }
  if (text != nullptr) ReportScriptError(position, text);
}

// Factory skeleton of every assignment family. A void operand (code 1) and a
// target that is no lvalue (code 2) come first, in that order; then the
// family's Dispatch builds the class of the pair or throws 3 (target type),
// 4 (source type) or 5 (pointer target with a source that is no integer).
// One error scope maps the code to the family's message(s).
//
// A family gives: Messages (OperatorMessages of its operator), Dispatch, and
// ReportBadTarget for code 3.
template <class Fam>
struct CAssignFamily : CBinaryFamily {
  // The target is a place, not a value.
  static constexpr bool LeftValueFirst(ValueKind, ValueKind) { return false; }
  static constexpr bool kPure = false;
  static CExpression* Build(const char* position, CExpression* target, CExpression*& source) {
    ScriptType t = target->GetType();
    ScriptType s = source->GetType();
    try {
      if (t == kTypeVoid || s == kTypeVoid) throw kAssignVoidOperand;
      if (!target->IsLValue()) throw kAssignNotLValue;
      return Fam::Dispatch(position, target, source);
    } catch (int code) {
      using Messages = typename Fam::Messages;
      switch (code) {
        case kAssignVoidOperand: ReportScriptError(position, Messages::kVoidOperand); break;
        case kAssignNotLValue: ReportScriptError(position, Messages::kNotLValue); break;
        case kAssignBadTarget: Fam::ReportBadTarget(position, t, s); break;
        case kAssignBadSource: ReportScriptError(position, Messages::kBadRight); break;
        default: ReportScriptError(position, Messages::kPointerNeedsInteger); break;
      }
      return nullptr;
    }
  }
};

struct AssignFamily : CAssignFamily<AssignFamily> {
  static constexpr const char* kName = "=";
  using Messages = OperatorMessages<"=">;

  // Numbers take numbers, a string takes numbers and strings, and the one
  // pointer class takes pointers.
  static constexpr int ResultOf(ValueKind t, ValueKind s) {
    if (IsNumericKind(t)) return IsNumericKind(s) ? static_cast<int>(t) : -1;
    if (t == String) return IsNumericKind(s) || s == String ? static_cast<int>(t) : -1;
    if (t == Ptr) return s == Ptr ? static_cast<int>(t) : -1;
    return -1;
  }

  // A number or pointer: the target's cell first, then the source; a string:
  // the source first. The value stored is the value of the expression.
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static Native<R> Eval(const COperand& target, const COperand& source) {
    if constexpr (R == String) {
      Native<R> value = Convert<R, Rt>(EvaluateAs<Rt>(source));
      StoreCell<R>(target.template Address<R>(), value);
      return value;
    } else if (target.IsVariable()) {
      // A variable's cell needs no check (see COperand::Place).
      unsigned char* place = target.template Place<R>();
      Native<R> value = Convert<R, Rt>(EvaluateAs<Rt>(source));
      std::memcpy(place, &value, sizeof(value));
      return value;
    } else {
      ScriptAddr cell = target.template Address<R>();
      Native<R> value = Convert<R, Rt>(EvaluateAs<Rt>(source));
      StoreCell<R>(cell, value);
      return value;
    }
  }

  // Evaluated for its effect only: a string taken from a cell (see
  // COperand::IsPureCell) is copied from cell to cell, in the order its
  // value would be read and stored.
  template <ValueKind R, ValueKind L, ValueKind Rt>
  static void Run(const COperand& target, const COperand& source) {
    if constexpr (R == String && Rt == String) {
      // Nothing between the read and the store may change the source's text.
      if (source.IsPureStringCell() && target.IsPureStringCell()) {
        if (ScriptAddr from = source.template CellAddress<String>()) {
          CStringView text = ViewStringCell(from);
          // Finding the target's cell changes no text, so the view holds.
          AssignStringView(target.template Address<String>(), text);
          return;
        }
      }
    }
    Eval<R, L, Rt>(target, source);
  }

  static CExpression* Dispatch(const char* position, CExpression* target, CExpression*& source);
  static void ReportBadTarget(const char* position, ScriptType target, ScriptType source);
};

// The parser's class is (int, int). Build also takes resolved operands from
// callers outside any node (initialisers). It never deletes or changes them,
// except under the null pointer rule: a constant char or int source given to
// a pointer target is consumed, and `source` is then set to the converted
// null pointer that the new node holds, or to null when Build fails (a
// nonzero constant fails without a message); after any other failure both
// operands still belong to the caller.
template <ValueKind T = Int, ValueKind S = Int>
using CAssignOperator = CBinaryNode<AssignFamily, T, T, S>;
