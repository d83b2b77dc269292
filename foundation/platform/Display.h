#pragma once
// Showing the back buffer, and the display's start-up state.

#include <functional>

// Switches text input off for the main window, so that key presses reach
// the game rather than an input method. The desktop's display mode is never
// changed, so none is recorded; full screen works on g_MainWindow, which
// forgets itself when the window goes.
void InitDisplay();

// Shows the back buffer in the main window.
void FlipScreen();

// Runs `step` once, right after the next picture is shown. One step waits
// at a time: a later call replaces it, an empty one drops it. The start-up
// leaves here what the window's first pictures do not need, so that they
// come that much sooner.
void RunAfterNextFlip(std::function<void()> step);
