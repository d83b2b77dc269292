#include "script/runtime/VariableInitialiser.h"

#include "script/nodes/AssignOperator.h"
#include "script/nodes/ConstantExpression.h"
#include "script/nodes/SubscriptOperator.h"
#include "script/nodes/VariableReference.h"

CExpression* BuildInitialiserAssignment(const char* position, CVariable* variable, int index, CExpression* value) {
  CExpression* target = CreateIdentifierReference(position, variable->GetName(), variable);
  if (target == nullptr) return nullptr;
  if (variable->GetElementCount() != 0) {
    // Element index of the array: the reference is its first element's
    // address. A failed factory leaves its operands to the registry.
    CExpression* element = CSubscriptOperator<>::Build(position, target, new CConstantExpression<Int>(kTypeInt, position, index));
    if (element == nullptr) return nullptr;
    target = element;
  }
  return CAssignOperator<>::Build(position, target, value);
}
