#pragma once
// Lets tests watch the settings, system and save menus: each of them shows
// the watch a window, with its lines filled, just before the player acts on
// it (a choice, a message, or a key to assign). Nothing watches in play.

#include <functional>

class CMessageWindow;

// Empty to remove.
void SetMenuWatch(std::function<void(const CMessageWindow&)> watch);
void WatchMenuWindow(const CMessageWindow& window);
