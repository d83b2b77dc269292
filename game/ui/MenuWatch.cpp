#include "game/ui/MenuWatch.h"

#include <utility>

namespace {
std::function<void(const char*, const CMessageWindow&)> g_Watch;
}  // namespace

void SetMenuWatchHook(std::function<void(const char*, const CMessageWindow&)> hook) { g_Watch = std::move(hook); }

void NoteMenuWindow(const char* name, const CMessageWindow& window) {
  if (g_Watch) g_Watch(name, window);
}
