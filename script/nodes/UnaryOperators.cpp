/*
 * Holds the factories that Resolve reaches through Rebuild for the prefix operators. Each one maps
 * the operand's type code to a node class and gives that node its result type, and a type it does
 * not accept is thrown, reported and turned into null. '-' and '+' share BuildSigned and differ
 * only in node class and message. No factory deletes its operand, since after a failure the old
 * node still owns it and deletes it.
 */
#include "script/nodes/UnaryOperators.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

namespace {

// '-' and '+' choose alike: int, char (to int), float and double only.
template <template <ValueKind, ValueKind> class Op>
CExpression* BuildSigned(const char* position, CExpression* operand, const char* message) {
  try {
    ScriptType t = operand->GetType();
    // One-level pointers, strings and void end in the same error through the default case.
    if (PointerDepth(t) >= 2) throw 1;
    switch (t) {
      case kTypeInt: return new Op<Int, Int>(kTypeInt, position, operand);
      // The operand is still read as a char, but the node's value and type are int, so negating a
      // char of 5 gives the int -5.
      case kTypeChar: return new Op<Int, Char>(kTypeInt, position, operand);
      case kTypeFloat: return new Op<Float, Float>(kTypeFloat, position, operand);
      case kTypeDouble: return new Op<Double, Double>(kTypeDouble, position, operand);
      default: throw 1;
    }
  } catch (int) {
    ReportScriptError(position, "%s", message);
    return nullptr;
  }
}

}  // namespace

CExpression* BitNotFamily::Build(const char* position, CExpression* operand) {
  try {
    // Only integers have bits to invert here; float, double, string and pointers all reach the
    // default.
    switch (operand->GetType()) {
      case kTypeChar: return new CBitNotOperator<Int, Char>(kTypeInt, position, operand);
      case kTypeInt: return new CBitNotOperator<Int, Int>(kTypeInt, position, operand);
      default: throw 1;
    }
  } catch (int) {
    ReportScriptError(position, "%s", kBitNotInvalid);
    return nullptr;
  }
}

CExpression* NegateFamily::Build(const char* position, CExpression* operand) {
  return BuildSigned<CNegateOperator>(position, operand, kNegateInvalid);
}

CExpression* UnaryPlusFamily::Build(const char* position, CExpression* operand) {
  return BuildSigned<CUnaryPlusOperator>(position, operand, kUnaryPlusInvalid);
}

CExpression* LogicalNotFamily::Build(const char* position, CExpression* operand) {
  try {
    ScriptType t = operand->GetType();
    // Only the truth of the address matters, so one Ptr class serves pointers of every depth;
    // one-level pointers get there through the default case.
    if (PointerDepth(t) >= 2) return new CLogicalNotOperator<Int, Ptr>(kTypeInt, position, operand);
    switch (t) {
      case kTypeVoid: throw 1;
      case kTypeInt: return new CLogicalNotOperator<Int, Int>(kTypeInt, position, operand);
      case kTypeChar: return new CLogicalNotOperator<Int, Char>(kTypeInt, position, operand);
      case kTypeFloat: return new CLogicalNotOperator<Int, Float>(kTypeInt, position, operand);
      case kTypeDouble: return new CLogicalNotOperator<Int, Double>(kTypeInt, position, operand);
      // A string needs its own case before the default, because its truth is whether it has text:
      // '!' of an empty string is 1.
      case kTypeString: return new CLogicalNotOperator<Int, String>(kTypeInt, position, operand);
      default: return new CLogicalNotOperator<Int, Ptr>(kTypeInt, position, operand);
    }
  } catch (int) {
    ReportScriptError(position, "%s", kLogicalNotInvalid);
    return nullptr;
  }
}
