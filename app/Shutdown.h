#pragma once
// The one way out of the running program: saves the global save and the
// settings, leaves full screen, frees the script program, the scenario, the
// map and the main window, closes music and sound, and ends the process with
// code 0 through the exit hook. It runs at most once, whatever asks for it.

[[noreturn]] void Shutdown();

// What "close the main window" means everywhere in the game: the window goes
// and the shutdown runs; nothing comes back.
void CloseMainWindow();
