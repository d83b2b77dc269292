/*
 * Keeps one replaceable callback behind a flag that installing re-arms.
 */
#include "foundation/platform/ShutdownEntry.h"

#include "foundation/platform/Exit.h"

namespace {
std::function<void()> g_Entry;
bool g_Ran = false;
}  // namespace

void RunShutdownEntry() {
  if (g_Ran) return;
  // Set before the call, so a re-entrant call returns at once.
  g_Ran = true;
  if (g_Entry) {
    g_Entry();
    return;
  }
  ExitProgram(0);
}

void SetShutdownEntry(std::function<void()> entry) {
  g_Entry = std::move(entry);
  g_Ran = false;
}
