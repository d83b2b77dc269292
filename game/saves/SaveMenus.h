#pragma once
// The save menu (the inn). The load menu is declared with the other world
// entries the start-up reaches (game/WorldCalls.h).

// At tile (x, y); returns when the player leaves it.
void RunSaveMenu(int x, int y);
