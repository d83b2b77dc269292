#pragma once
// The settings dialog's pages that assign all 36 game buttons anew, one
// button after the other: to keys (the keyboard page) or to pad buttons and
// stick directions (the pad page). Only a run through all 36 replaces the
// map; leaving early keeps the old one.

// The page's window at tile (x, y); returns when the page is left or done.
void RunKeyboardPage(int x, int y);
void RunPadPage(int x, int y);
