#pragma once
// The system menu of the camp menu: settings, load, back to title, quit.

// At tile (x, y); returns when cancelled.
void RunSystemMenu(int x, int y);
