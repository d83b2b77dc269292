/*
 * Holds one callback for the whole program and forwards windows to it, if set.
 */
#include "game/kit/WindowWatch.h"

namespace {

WindowWatch g_Watch;

}  // namespace

void SetWindowWatch(WindowWatch watch) { g_Watch = std::move(watch); }

void WatchWindow(const CMessageWindow& window, bool waiting) {
  if (g_Watch) g_Watch(window, waiting);
}
