#include "game/ui/MenuWatch.h"

namespace {

std::function<void(const CMessageWindow&)> g_Watch;

}  // namespace

void SetMenuWatch(std::function<void(const CMessageWindow&)> watch) { g_Watch = std::move(watch); }

void WatchMenuWindow(const CMessageWindow& window) {
  if (g_Watch) g_Watch(window);
}
