// The demo writer's command; see DemoScenarioCommand.h.

#include <cstdio>

#include "tools/lib/DemoScenarioCommand.h"

int main(int argc, char** argv) { return RunMakeDemoCommand(argc, argv, stdout, stderr); }
