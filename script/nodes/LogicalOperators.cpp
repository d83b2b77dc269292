/*
 * Picks the typed node for '&&' or '||' from the kinds of the two operands; if either is void, it
 * reports an error and returns null.
 */
#include "script/nodes/LogicalOperators.h"

#include "script/runtime/Script.h"

template <bool Deciding, FixedText Name>
CExpression* LogicalFamily<Deciding, Name>::Build(const char* position, CExpression* left, CExpression* right) {
  ScriptType lt = left->GetType();
  ScriptType rt = right->GetType();
  try {
    if (lt == kTypeVoid || rt == kTypeVoid) throw 1;
    return MakeBinary<LogicalFamily>(ScalarKind(lt), ScalarKind(rt), kTypeInt, position, left, right);
  } catch (int) {
    ReportScriptError(position, Messages::kVoidOperand);
    return nullptr;
  }
}

// Build is defined in this file, so both families named by the header's aliases must be
// instantiated here to link.
template struct LogicalFamily<false, "&&">;
template struct LogicalFamily<true, "||">;
