#pragma once
// The program's folder and the scenario folder, each absolute with a trailing
// '/'. Every file of the game (the settings and save files, the DATA, MAP and
// SOUND folders) is found from g_DataDir by a full path; the process's
// current folder is never changed or relied on.
//
// Inline variables, so that the game world's readers and writers in lower
// libraries can use them without linking against the start-up code.

inline constexpr int kFolderPathSize = 1024;

// At most 1023 bytes and the NUL.
inline char g_ExeDir[kFolderPathSize] = {};
inline char g_DataDir[kFolderPathSize] = {};
