#pragma once
// Every statement class and symbol the statement and declaration parsers
// make.

#include "script/runtime/BlockStatement.h"
#include "script/runtime/ExpressionStatement.h"
#include "script/runtime/JumpStatements.h"
#include "script/runtime/LabelStatements.h"
#include "script/runtime/LoopStatements.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SelectionStatements.h"
#include "script/runtime/Symbol.h"
