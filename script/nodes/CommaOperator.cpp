/*
 * Picks the comma's class by operand kinds; the node takes the right operand's type.
 */
#include "script/nodes/CommaOperator.h"

CExpression* CommaFamily::Build(const char* position, CExpression* left, CExpression* right) {
  ScriptType rt = right->GetType();
  return MakeBinary<CommaFamily>(OperandKind(left->GetType()), OperandKind(rt), rt, position, left, right);
}
