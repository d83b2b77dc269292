// The developer command for script archives; see ScriptArchiveCommand.h.

#include <cstdio>

#include "tools/lib/ScriptArchiveCommand.h"

int main(int argc, char** argv) { return RunScriptCommand(argc, argv, stdout, stderr); }
