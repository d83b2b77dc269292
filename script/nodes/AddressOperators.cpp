/*
 * Turns an address-of or indirection over a typed operand into a node class chosen from the
 * operand's type code. Both factories work alike: they throw a small code for an operand they
 * cannot take, and the catch block reports it at the source position and returns null. On success
 * the new node is given the operand; on failure nothing here deletes it.
 */
#include "script/nodes/AddressOperators.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

CExpression* AddressOfFamily::Build(const char* position, CExpression* operand) {
  try {
    if (!operand->IsLValue()) throw 1;
    ScriptType t = operand->GetType();
    ScriptType type = PointerTo(t);
    // Pointers share the Ptr class at every depth, so only the type code tells them apart: &p for
    // an int* p reaches the default case below and gets type int**.
    if (PointerDepth(t) >= 2) return new CAddressOfOperator<Ptr, Ptr>(type, position, operand);
    switch (t) {
      case kTypeVoid: throw 2;
      case kTypeInt: return new CAddressOfOperator<IntP, Int>(type, position, operand);
      case kTypeDouble: return new CAddressOfOperator<DoubleP, Double>(type, position, operand);
      case kTypeString: return new CAddressOfOperator<StringP, String>(type, position, operand);
      case kTypeFloat: return new CAddressOfOperator<FloatP, Float>(type, position, operand);
      case kTypeChar: return new CAddressOfOperator<CharP, Char>(type, position, operand);
      default: return new CAddressOfOperator<Ptr, Ptr>(type, position, operand);
    }
  } catch (int error) {
    ReportScriptError(position, "%s", error == 1 ? kAddressOfNotLValue : kAddressOfVoid);
    return nullptr;
  }
}

CExpression* IndirectionFamily::Build(const char* position, CExpression* operand) {
  try {
    ScriptType t = operand->GetType();
    if (PointerDepth(t) == 0) throw 1;
    ScriptType type = PointeeOf(t);
    // Tested before the switch, so a void** passes and yields a void*, while a plain void* has no
    // value to load and throws 2.
    if (PointerDepth(t) >= 2) return new CIndirectionOperator<Ptr, PtrP>(type, position, operand);
    switch (t) {
      case PointerTo(kTypeVoid): throw 2;
      case PointerTo(kTypeInt): return new CIndirectionOperator<Int, IntP>(type, position, operand);
      case PointerTo(kTypeDouble): return new CIndirectionOperator<Double, DoubleP>(type, position, operand);
      case PointerTo(kTypeString): return new CIndirectionOperator<String, StringP>(type, position, operand);
      case PointerTo(kTypeFloat): return new CIndirectionOperator<Float, FloatP>(type, position, operand);
      case PointerTo(kTypeChar): return new CIndirectionOperator<Char, CharP>(type, position, operand);
      default: return new CIndirectionOperator<Ptr, PtrP>(type, position, operand);
    }
  } catch (int error) {
    ReportScriptError(position, "%s", error == 1 ? kIndirectionNotPointer : kIndirectionVoidPointer);
    return nullptr;
  }
}
