#pragma once
// The global save file "Global.ls": the scripts' globalsave variables, kept
// across every game of the scenario.

inline constexpr const char* kGlobalDataFileName = "Global.ls";

// Whether the program has anything that file keeps: program-wide variables
// (whatever their save class) or a file-level variable declared globalsave.
bool HasGlobalData();
