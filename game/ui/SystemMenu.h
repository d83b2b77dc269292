#pragma once
// The system menu of the camp menu: settings, load, back to title, quit.

// The entry last chosen, kept for the whole run.
extern int g_SystemMenuPos;

// At tile (x, y); returns when cancelled.
void RunSystemMenu(int x, int y);
