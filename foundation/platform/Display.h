#pragma once
// Showing the back buffer, and the display state that full screen needs.

class CMainWindow;

// Remembers the main window for the full-screen switch and switches text
// input off for it, so that key presses reach the game rather than an input
// method. The desktop's display mode is never changed, so none is recorded.
void InitDisplay(CMainWindow* window);
// The window InitDisplay remembered, or none.
CMainWindow* GetDisplayWindow();

// Shows the back buffer in the main window.
void FlipScreen();
