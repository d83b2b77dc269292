/*
 * Chooses the node class for a compound assignment from the type codes of its two operands. Each
 * Dispatch tests the target before the source, then builds a node through MakeBinary or throws a
 * kAssign code; ReportBadTarget writes the messages for a target the operator does not take.
 * Evaluation stays in the header's templates.
 */
#include "script/nodes/CompoundAssignOperators.h"

template <class Op, FixedText Name, FixedText Tail>
CExpression* ArithmeticAssignFamily<Op, Name, Tail>::Dispatch(const char* position, CExpression* target,
                                                            CExpression*& source) {
  using Fam = ArithmeticAssignFamily<Op, Name, Tail>;
  ScriptType t = target->GetType();
  ScriptType s = source->GetType();
  if (IsNumeric(t)) {
    if (!IsNumeric(s)) throw kAssignBadSource;
    WarnNarrowing<Warnings>(position, t, s);
    // The node keeps the target's type whatever the source is: an int holding 7 += 0.6 computes
    // 7.6 in double and stores 7.
    return MakeBinary<Fam>(ScalarKind(t), ScalarKind(s), t, position, target, source);
  }
  if (t == kTypeString && kStrings) {
    // Every source appends: numbers, strings and any pointer.
    return MakeBinary<Fam>(String, ScalarKind(s), t, position, target, source);
  }
  if (IsPointer(t) && kPointers) {
    if (!IsCharOrInt(s)) throw kAssignPointerNeedsInteger;
    // SteppingKind keeps the element kind, which ScalarKind would reduce to ptr, so the step can
    // count whole elements.
    return MakeBinary<Fam>(SteppingKind(t), ScalarKind(s), t, position, target, source);
  }
  throw kAssignBadTarget;
}

template <class Op, FixedText Name, FixedText Tail>
void ArithmeticAssignFamily<Op, Name, Tail>::ReportBadTarget(const char* position, ScriptType, ScriptType source) {
  ReportScriptError(position, Messages::kBadLeft);
  // Set for '*=' and '/=' only: a string '*=' a string reports both sides, a string '-=' a string
  // just the left.
  if (kBadTargetChecksSource && !IsNumeric(source)) ReportScriptError(position, Messages::kBadRight);
}

template <class Op, FixedText Name, FixedText Quoted>
CExpression* IntegerAssignFamily<Op, Name, Quoted>::Dispatch(const char* position, CExpression* target,
                                                           CExpression*& source) {
  ScriptType t = target->GetType();
  ScriptType s = source->GetType();
  if (!IsCharOrInt(t)) throw kAssignBadTarget;
  if (!IsCharOrInt(s)) throw kAssignBadSource;
  return MakeBinary<IntegerAssignFamily<Op, Name, Quoted>>(ScalarKind(t), ScalarKind(s), t, position, target, source);
}

template <class Op, FixedText Name, FixedText Quoted>
void IntegerAssignFamily<Op, Name, Quoted>::ReportBadTarget(const char* position, ScriptType, ScriptType source) {
  ReportScriptError(position, Messages::kBadLeft);
  if (!IsCharOrInt(source)) ReportScriptError(position, Messages::kBadRight);
}

// The arguments must match the header's aliases: another Tail or Quoted names a different class,
// leaving the alias's members undefined at link time.
template struct ArithmeticAssignFamily<AddOp, "+=">;
template struct ArithmeticAssignFamily<SubOp, "-=">;
template struct ArithmeticAssignFamily<MulOp, "*=">;
template struct ArithmeticAssignFamily<DivOp, "/=", "\n">;
template struct IntegerAssignFamily<ModOp, "%=", "%%=">;
template struct IntegerAssignFamily<AndOp, "&=">;
template struct IntegerAssignFamily<OrOp, "|=">;
template struct IntegerAssignFamily<XorOp, "^=">;
template struct IntegerAssignFamily<ShlOp, "<<=">;
template struct IntegerAssignFamily<ShrOp, ">>=">;
