// make_demo_scenario <folder>: writes the demo scenario into the folder.

#include <cstdio>
#include <string>

#include "tools/lib/DemoScenario.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_scenario <folder>\n");
    return 2;
  }
  std::string reason;
  if (!WriteDemoScenario(argv[1], &reason)) {
    std::fprintf(stderr, "make_demo_scenario: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
