#pragma once
// The table of the script built-in functions: one row per built-in, in the
// order in which they are registered, with the exact (case-sensitive) name,
// the result type, the parameter types and the body. Scenario scripts are
// written against these names and signatures, so the rows never change.

#include <cstddef>

#include "script/ScriptType.h"
#include "script/runtime/ScriptFunction.h"

inline constexpr int kMaxBuiltinParameters = 11;

struct CBuiltinParameters {
  ScriptType types[kMaxBuiltinParameters] = {};
  int count = 0;
};

struct CBuiltinRow {
  const char* name;
  ScriptType result;
  NativeHandler body;
  CBuiltinParameters parameters;
};

inline constexpr int kBuiltinCount = 198;

// The rows, in registration order.
const CBuiltinRow* GetBuiltinTable();
