#pragma once
// The global save file "Global.ls": the scripts' globalsave variables, kept
// across every game of the scenario.

inline constexpr const char* kGlobalDataFileName = "Global.ls";

// Whether the program has anything that file keeps: program-wide variables
// (whatever their save class) or a file-level variable declared globalsave.
bool HasGlobalData();

// Read at every game-state reset, written before the title and a new game,
// by the save and load menus and at shutdown; written only when the program
// has something to keep there. Both report their names to the world call hook.
void LoadGlobalData();
void SaveGlobalData();
