/*
 * Declares the built-in table to the script engine row by row, each as begin, parameters, end;
 * both lists are emptied first, so a repeated call does not add to the earlier entries.
 */
#include "builtins/RegisterBuiltins.h"

#include "builtins/BuiltinTable.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/ScriptObject.h"

void RegisterBuiltinFunctions() {
  g_BuiltinLiveObjects = nullptr;
  SetLiveObjectList(&g_BuiltinLiveObjects);
  g_BuiltinFunctions = nullptr;
  g_BuiltinFunctionCount = 0;
  const CBuiltinRow* table = GetBuiltinTable();
  for (int r = 0; r < kBuiltinCount; ++r) {
    const CBuiltinRow& row = table[r];
    BeginBuiltinFunction(row.name, row.result, row.body);
    for (int p = 0; p < row.parameters.count; ++p) AddBuiltinParameter(row.parameters.types[p]);
    EndBuiltinParameters();
  }
}
