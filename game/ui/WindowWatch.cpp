/*
 * Keeps one global callback and hands it each window passed in; an empty callback is skipped.
 */
#include "game/ui/WindowWatch.h"

namespace {

std::function<void(const CMessageWindow&)> g_Watch;

}  // namespace

void SetWindowWatch(std::function<void(const CMessageWindow&)> watch) { g_Watch = std::move(watch); }

void WatchWindow(const CMessageWindow& window) {
  if (g_Watch) g_Watch(window);
}
