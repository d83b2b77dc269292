#pragma once
// The game-flow loop: reset the game state, run the title, then play map
// after map. Control moves between these stages by the four flow exceptions,
// thrown from anywhere below (a built-in deep inside a running script, a
// menu, the loop itself) and caught only here.

// Runs until the process ends; returns only if closing the main window comes
// back (it never does in the program).
void RunGame();

// Puts the whole game state back to the start of a game.
void ResetForNewGame();

// Loads the named map from the scenario's MAP folder into a new g_Map and
// sets the play rate; false (after its message) when it cannot.
bool LoadNextMap(const char* name);

// Tests: forget that the script variables were ever allocated, so the next
// reset counts as the first of the process.
void ResetFlowStateForTests();
