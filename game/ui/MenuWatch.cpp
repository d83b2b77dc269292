/*
 * Holds a single callback for reported windows; setting another replaces it, and while empty,
 * reports do nothing.
 */
#include "game/ui/MenuWatch.h"

namespace {

MenuWatch g_Watch;

}  // namespace

void SetMenuWatch(MenuWatch watch) { g_Watch = std::move(watch); }

void WatchMenuWindow(const CMessageWindow& window, bool waiting) {
  if (g_Watch) g_Watch(window, waiting);
}
