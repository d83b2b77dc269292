#pragma once
// The menus' windows as each starts waiting for the player, for tests that
// look at what a menu offers: its place, size and lines. The menus' windows
// are their own locals, so this is the one way to see them mid-run.

#include <functional>

class CMessageWindow;

// Called with a name of the menu window ("CampMenu", "MagicList", ...) and
// the window, filled, right before its loop runs. Empty to remove.
void SetMenuWatchHook(std::function<void(const char*, const CMessageWindow&)> hook);
void NoteMenuWindow(const char* name, const CMessageWindow& window);
