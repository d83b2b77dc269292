#include "script/nodes/AssignOperator.h"

#include "script/nodes/CastOperator.h"

namespace {

using Warnings = NarrowingWarnings<"=">;

// A pointer target: void* takes any pointer; an integer constant is a null
// pointer when it is 0 (and fails silently otherwise); any other source must
// have exactly the target's type.
CExpression* BuildPointerAssignment(const char* position, CExpression* target, CExpression*& source) {
  ScriptType t = target->GetType();
  ScriptType s = source->GetType();
  if (t == kTypeVoidPointer && IsPointer(s)) return MakeBinary<AssignFamily>(Ptr, Ptr, t, position, target, source);
  if (IsCharOrInt(s) && source->IsConstant()) {
    int value = source->TakeConstantInt();
    source = nullptr;  // consumed: no field may keep the freed address
    if (value != 0) return nullptr;
    CExpression* zero = new CConstantExpression<Int>(kTypeInt, position, 0);
    CExpression* null = CCastOperator<>::Build(position, zero, t);
    if (null == nullptr) {
      DeleteIfLive(zero);
      return nullptr;
    }
    source = null->Fold();
    s = t;
  }
  if (s != t) throw kAssignBadTarget;
  return MakeBinary<AssignFamily>(Ptr, Ptr, t, position, target, source);
}

}  // namespace

CExpression* AssignFamily::Dispatch(const char* position, CExpression* target, CExpression*& source) {
  ScriptType t = target->GetType();
  ScriptType s = source->GetType();
  if (IsPointer(t)) return BuildPointerAssignment(position, target, source);
  bool accepted = t == kTypeString ? IsNumeric(s) || s == kTypeString : IsNumeric(t) && IsNumeric(s);
  if (!accepted) throw kAssignBadTarget;
  WarnNarrowing<Warnings>(position, t, s);
  return MakeBinary<AssignFamily>(ScalarKind(t), ScalarKind(s), t, position, target, source);
}

void AssignFamily::ReportBadTarget(const char* position, ScriptType target, ScriptType source) {
  CTypeName sourceName(source), targetName(target);
  ReportScriptError(position, Messages::kNoConversion, sourceName.Get(), targetName.Get());
}
