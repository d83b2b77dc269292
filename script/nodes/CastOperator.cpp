/*
 * Builds the nodes that convert a script value to another type. Build and CreateCast both reach
 * MakeCast, which picks the node class from the two scalar kinds, while the node keeps the exact
 * target type. Build refuses void and pairs without a conversion; CreateCast consults
 * StrictConversion first. Either gives null on refusal, so a caller must test the result.
 */
#include "script/nodes/CastOperator.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

namespace {

// The one class for the pair of scalar kinds, or null when the pair has none.
CExpression* MakeCast(ValueKind r, ValueKind a, ScriptType type, const char* position, CExpression* operand) {
  // The nested WithKind calls turn two run-time kinds into template arguments. The constexpr test
  // keeps CCastOperator from being instantiated for a pair that has no conversion.
  return WithKind(r, [&](auto rk) -> CExpression* {
    return WithKind(a, [&](auto ak) -> CExpression* {
      constexpr ValueKind R = decltype(rk)::value;
      constexpr ValueKind A = decltype(ak)::value;
      if constexpr (HasConversion(R, A)) return new CCastOperator<R, A>(type, position, operand);
      else return nullptr;
    });
  });
}

void ReportNoConversion(const char* position, const char* format, ScriptType from, ScriptType to) {
  // Named locals keep both names alive until the report has been formatted.
  CTypeName fromName(from), toName(to);
  ReportScriptError(position, format, fromName.Get(), toName.Get());
}

bool IsOneOf(ScriptType t, std::initializer_list<ScriptType> types) {
  for (ScriptType u : types) if (t == u) return true;
  return false;
}

// The strict rules' table: whether the operand type converts to the target,
// and the warning it gives.
bool StrictConversion(ScriptType from, ScriptType target, const char** warning) {
  *warning = nullptr;
  switch (target) {
    case kTypeChar:
    case kTypeInt:
      if (IsOneOf(from, {kTypeChar, kTypeInt})) return true;
      if (from == kTypeFloat) *warning = target == kTypeChar ? kCastWarningFloatToChar : kCastWarningFloatToInt;
      if (from == kTypeDouble) *warning = target == kTypeChar ? kCastWarningDoubleToChar : kCastWarningDoubleToInt;
      // A set warning doubles as the yes: float to char sets one and converts, string to int sets
      // none and is refused.
      return *warning != nullptr;
    case kTypeFloat:
      if (from == kTypeDouble) *warning = kCastWarningDoubleToFloat;
      return IsOneOf(from, {kTypeChar, kTypeInt, kTypeFloat, kTypeDouble});
    case kTypeDouble:
      return IsOneOf(from, {kTypeChar, kTypeInt, kTypeFloat, kTypeDouble});
    case kTypeString:
      return IsOneOf(from, {kTypeChar, kTypeInt, kTypeFloat, kTypeDouble, kTypeString});
    default:
      if (PointerDepth(target) == 0) return false;
      // void* takes every pointer; any other pointer type only itself.
      if (target == PointerTo(kTypeVoid)) return PointerDepth(from) != 0;
      // So int* passes to void*, but void* does not pass to int*.
      return from == target;
  }
}

}  // namespace

CExpression* CastFamily::Build(const char* position, CExpression* operand, ScriptType target) {
  ScriptType from = operand->GetType();
  try {
    // Tested before the target, so void to void reports the void operand.
    if (from == kTypeVoid) throw 1;
    if (target == kTypeVoid) throw 2;
    CExpression* node = MakeCast(ScalarKind(target), ScalarKind(from), target, position, operand);
    if (node == nullptr) throw 2;
    return node;
  } catch (int error) {
    // The message names '=' whether the conversion came from an assignment
    // or from an explicit cast.
    if (error == 1) ReportScriptError(position, "%s", kCastVoidOperand);
    else ReportNoConversion(position, kCastAssignError2006, from, target);
    return nullptr;
  }
}

CExpression* CastFamily::CreateCast(const char* position, CExpression* operand, ScriptType target) {
  ScriptType from = operand->GetType();
  // An integer constant becomes a pointer only when it is 0 (null).
  if (PointerDepth(target) != 0 && (from == kTypeChar || from == kTypeInt) && operand->IsConstant()) {
    // A nonzero constant gives null without a report from here.
    int value = operand->TakeConstantInt();
    if (value != 0) return nullptr;
    CExpression* zero = new CConstantExpression<Int>(kTypeInt, position, 0);
    // Build is used because StrictConversion would refuse int to a pointer type.
    CExpression* null = Build(position, zero, target);
    return new CCastOperator<Ptr, Ptr>(target, position, null);
  }
  const char* warning = nullptr;
  if (!StrictConversion(from, target, &warning)) {
    ReportNoConversion(position, kCastError2006, from, target);
    return nullptr;
  }
  // The warning does not stop the conversion; the node is still built.
  if (warning != nullptr) ReportScriptError(position, "%s", warning);
  return MakeCast(ScalarKind(target), ScalarKind(from), target, position, operand);
}

CExpression* CastFamily::CreateIntRetype(const char* position, CExpression* operand, ScriptType target) {
  // The kinds stay Int whatever the target is; Rebuild later hands the stored type to Build, which
  // picks the matching class.
  return new CCastOperator<Int, Int>(target, position, operand);
}
