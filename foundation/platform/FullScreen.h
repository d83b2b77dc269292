#pragma once
// The full-screen switch of the main window.

// Switches to full screen or back to the window; true when the display is
// in the asked mode afterwards.
bool SetFullScreen(bool on);
bool IsFullScreen();
