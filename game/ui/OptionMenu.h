#pragma once
// The settings dialog: game speed, scroll margin, frame-rate display, full
// screen, blood, and the key and pad assignment pages.

// The entry last chosen, kept for the whole run.
extern int g_OptionPage;

// At tile (x, y); returns when the player leaves it.
void RunOptionMenu(int x, int y);
