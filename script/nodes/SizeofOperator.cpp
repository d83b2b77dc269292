/*
 * Replaces sizeof with an int constant, worked out from the operand's type code and array length
 * without evaluating it. Void is reported and gives null.
 */
#include "script/nodes/SizeofOperator.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

namespace {

CExpression* SizeConstant(const char* position, std::int32_t size) {
  return new CConstantExpression<Int>(kTypeInt, position, size);
}

}  // namespace

CExpression* SizeofFamily::Build(const char* position, CExpression* operand) {
  ScriptType t = operand->GetType();
  try {
    if (t == kTypeVoid) throw 1;
    // A depth-0 type whose CellSize is 0 falls through and, with no array length, counts as 4.
    if (PointerDepth(t) == 0 && CellSize(t) != 0) return SizeConstant(position, static_cast<std::int32_t>(CellSize(t)));
    // A pointer, or an array: then the whole array's size.
    std::int32_t n = operand->GetArrayLength();
    if (n == 0) return SizeConstant(position, 4);
    // An array's type is a pointer to its element, so an array of 5 char* has depth 2 and gives 4
    // * 5 = 20.
    std::uint32_t element = PointerDepth(t) == 1 ? CellSize(PointeeOf(t)) : 4;
    if (element == 0) element = 4;  // void* elements are pointers too
    return SizeConstant(position, WrapMul(static_cast<std::int32_t>(element), n));
  } catch (int) {
    ReportScriptError(position, "%s", kSizeofVoid);
    return nullptr;
  }
}

CExpression* SizeofFamily::BuildFromType(const char* position, ScriptType type, int count) {
  if (type == kTypeVoid) {
    ReportScriptError(position, "%s", kSizeofVoid);
    return nullptr;
  }
  std::uint32_t size = CellSize(type);
  // A type without a cell size of its own counts as 4 bytes per element.
  if (size == 0) size = 4;
  return SizeConstant(position, WrapMul(static_cast<std::int32_t>(size), count));
}
