#pragma once
// The declaration of built-in functions. The built-in library registers each
// built-in (name, result type, native body, parameter types) before any
// script is compiled; the compiler finds them after the program's own
// functions, and the redefinition checks refuse program-wide names they use.
//
// Registration order: make g_BuiltinLiveObjects the registry in force (empty
// it first), then for every built-in BeginBuiltinFunction, one
// AddBuiltinParameter per parameter and EndBuiltinParameters; then select
// the program's registry. At shutdown, after the program and its objects are
// gone, FreeBuiltinFunctions.

#include "script/ScriptType.h"
#include "script/runtime/ScriptFunction.h"

// The built-in function symbols in registration order (null when none) and
// their count.
extern CScriptFunction* g_BuiltinFunctions;
extern int g_BuiltinFunctionCount;
// The built-in that the parameter operations work on, and its parameter count
// so far.
extern CScriptFunction* g_CurrentBuiltin;
extern int g_BuiltinParameterCounter;
// The head of the registry that records the built-ins and their parameters,
// apart from the compiled program's objects.
extern CScriptObject* g_BuiltinLiveObjects;

// A new symbol with no source position and no source file, appended to the
// list and made current.
void BeginBuiltinFunction(const char* name, ScriptType returnType, NativeHandler handler);
// The next parameter of the current built-in, named "arg00", "arg01", ...
void AddBuiltinParameter(ScriptType type);
// The current built-in's parameter count becomes its number of variables.
void EndBuiltinParameters();
// Deletes every built-in and its parameters; nothing when none is registered.
void FreeBuiltinFunctions();
// The first built-in of the name in registration order; null when none.
CScriptFunction* FindBuiltinFunction(const CString& name);
