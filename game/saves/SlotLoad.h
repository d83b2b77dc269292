#pragma once
// Loading a chosen slot, as the load menu does once the player confirmed:
// the global file first, then the slot opened, the game state reset and the
// slot read into it.

#include <functional>

// The game-state reset lives with the game flow above this layer, which
// installs it at start-up; an empty function removes it.
void SetGameResetEntry(std::function<void()> reset);

// Writes the global file and opens the slot. A slot that cannot be opened or
// does not unscramble with the title is reported and the call returns with
// the game untouched. Otherwise the game state is reset and the slot read:
// a damaged slot is reported and throws CInitHandler (the old game is gone,
// so play goes back to the title); a good one throws CLoadHandler, and the
// game-flow loop loads the saved map.
void LoadSaveSlot(int slot);
