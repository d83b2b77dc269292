#pragma once
// The developer command for script archives (scriptc):
//   scriptc pack --title T <folder> <Script.dat>
//   scriptc check [--raw] <folder>
//   scriptc check [--raw] --title T <Script.dat>
//   scriptc --help
// Titles come in UTF-8 and are used as Shift-JIS. check compiles and checks,
// prints the compile log (UTF-8, or the system's bytes with --raw) and gives
// 1 when any error was reported or there was no script to check, else 0.
// Usage errors and files that cannot be read give 2; --help prints the usage
// on standard output and gives 0.

#include <cstdio>

int RunScriptCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
