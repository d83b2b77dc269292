/*
 * Ends the process in a fixed order: hook, sound library loading, then std::exit.
 */
#include "foundation/platform/Exit.h"

#include <cstdlib>

#include "foundation/platform/SoundLibraries.h"

namespace {
std::function<void(int)> g_ExitHook;
}

void ExitProgram(int code) {
  if (g_ExitHook) g_ExitHook(code);
  // Not reached when the hook throws.
  FinishLoadingSoundLibraries();
  std::exit(code);
}

void SetExitHook(std::function<void(int)> hook) { g_ExitHook = std::move(hook); }
