#pragma once
// A seam for tests: the windows of items, magic and learned entries are
// handed to the watcher just before they wait for the player, so a test can
// read their lines although the window is closed before the call returns.

#include <functional>

class CMessageWindow;

// Empty to remove.
void SetWindowWatch(std::function<void(const CMessageWindow&)> watch);
void WatchWindow(const CMessageWindow& window);
