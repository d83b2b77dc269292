// The player program: the command line is argv[1..] joined with single
// spaces, handed to the start-up routine, whose result is the exit code.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "foundation/platform/Exit.h"

int main(int argc, char** argv) {
  if (IsHelpRequest(argc, argv)) {
    PrintUsage(stdout);
    return 0;
  }
  // The shutdown has deleted the game's objects by the time it ends the
  // process; static destructors must not run over them again.
  SetExitHook([](int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  });
  std::string commandLine = JoinArguments(argc, argv);
  return WinMain(nullptr, nullptr, commandLine.c_str(), 0);
}
