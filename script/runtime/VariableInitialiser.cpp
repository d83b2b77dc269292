#include "script/runtime/VariableInitialiser.h"

#include "script/nodes/ConstantExpression.h"
#include "script/nodes/VariableReference.h"

// Filled in once the assignment and subscript factories stand.
CExpression* BuildInitialiserAssignment(const char* position, CVariable* variable, int index, CExpression* value) {
  (void)position, (void)variable, (void)index, (void)value;
  return nullptr;
}
