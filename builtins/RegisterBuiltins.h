#pragma once
// Entering the built-in functions into the script engine, once at start-up
// before the script program is created. Afterwards the program's own
// registry must be selected again (SetLiveObjectList) before scripts are
// compiled; FreeBuiltinFunctions (script/runtime/BuiltinRegistry.h) deletes
// them at shutdown.

// Empties g_BuiltinLiveObjects and makes it the registry in force, empties
// the built-in list, then declares every row of the table in order: its
// name, result type and body, one parameter per type, and the end of its
// parameters.
void RegisterBuiltinFunctions();
