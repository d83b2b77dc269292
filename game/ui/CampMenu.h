#pragma once
// The camp menu the play step opens with the cancel button.

// The camp menu's last choice and the magic command window's, kept for the
// whole run.
extern int g_CampMenuCursor;
extern int g_MagicMenuCursor;

// The camp menu of the controlled character at tile (x, y); nothing unless
// its action gauge is full and it lives.
void OpenMainMenu(int x, int y);
