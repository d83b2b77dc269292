#pragma once
// Every expression node family the expression parser makes.

#include "script/nodes/AddressOperators.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CastOperator.h"
#include "script/nodes/CommaOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/ConstantExpression.h"
#include "script/nodes/FunctionCall.h"
#include "script/nodes/LogicalOperators.h"
#include "script/nodes/SizeofOperator.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/SubscriptOperator.h"
#include "script/nodes/TrinomialOperator.h"
#include "script/nodes/UnaryOperators.h"
#include "script/nodes/VariableReference.h"
