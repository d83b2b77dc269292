/*
 * Checks the command line, passes the one folder argument to WriteDemoScenario and turns the
 * outcome into an exit code.
 */
#include "tools/lib/DemoScenarioCommand.h"

#include <cstring>
#include <string>

#include "tools/lib/DemoScenario.h"

namespace {

constexpr const char* kUsage =
    "usage: make_demo_scenario <folder>\n"
    "       make_demo_scenario --help\n"
    "Writes the demo scenario into the folder (made when missing): Main.lx2,\n"
    "MAP/Start.map and the pictures and scripts in DATA. Play it with\n"
    "  lumox2run DMXSP6PMS_KBFN <folder>/Main.lx2\n";

}  // namespace

int RunMakeDemoCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  // Tested before the '-' check below, which would otherwise reject --help as a mistyped option.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, out);
    return 0;
  }
  // The count comes first, so argv[1] is read only when it exists.
  if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
    std::fputs(kUsage, err);
    return 2;
  }
  std::string reason;
  if (!WriteDemoScenario(argv[1], &reason)) {
    std::fprintf(err, "make_demo_scenario: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
