#pragma once
// The save menu (the inn) and the load menu (the title, the system menu and
// the scripts).

// At tile (x, y); returns when the player leaves it.
void RunSaveMenu(int x, int y);
// At tile (x, y); a successful load throws CLoadHandler, otherwise it returns
// when the player leaves it.
void RunLoadMenu(int x, int y);
