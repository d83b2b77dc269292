#pragma once
// Lets tests watch the windows of the menus, of item use and of magic: each
// shows the watch a window, with its lines filled, just before the player acts on it (a choice, a message,
// a number or a key to assign: waiting true) or when it is drawn without
// waiting. Nothing watches in play.

#include <functional>

class CMessageWindow;

// Empty to remove.
using MenuWatch = std::function<void(const CMessageWindow& window, bool waiting)>;
void SetMenuWatch(MenuWatch watch);
void WatchMenuWindow(const CMessageWindow& window, bool waiting = true);
