#pragma once
// The command that writes the demo scenario (make_demo_scenario):
//   make_demo_scenario <folder>
//   make_demo_scenario --help
// 0 when the demo was written (or the usage asked for), 1 when it could not
// be written, 2 for a wrong command line. An argument that starts with '-'
// is never taken for a folder: a mistyped option must not leave a folder of
// that name behind.

#include <cstdio>

int RunMakeDemoCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
