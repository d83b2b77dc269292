// The player program: the command line is argv[1..] joined with single
// spaces, handed to the start-up routine. The process ends through the exit
// hook with its code: 0 for a normal end, non-zero for a start-up that
// failed. (A signal that ends it at once leaves with 128 + its number.)
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/QuitSignals.h"
#include "script/runtime/NativeStack.h"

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
  // Before the platform starts, so that SDL leaves the signals to us.
  InstallQuitSignalHandlers();
  std::string commandLine = JoinArguments(argc, argv);
  // The whole game runs on one thread with a stack deep enough for the
  // deepest chain of script calls; the window, its events and every script
  // stay on that thread.
  int code = 0;
  RunOnLargeStack(kGameStackSize, [&] { code = WinMain(nullptr, nullptr, commandLine.c_str(), 0); });
  ExitProgram(code);
}
