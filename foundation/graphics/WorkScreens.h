#pragma once
// Three screen-sized pictures that keep what was on the screen. By convention
// slot 2 holds the old picture of a transition (and the scripts' screen
// backup), slot 0 its new picture; slot 1 is free for other users.

#include "foundation/graphics/Dib.h"

inline constexpr int kWorkScreenCount = 3;

extern CDib g_WorkScreens[kWorkScreenCount];

// Makes the three 640 x 480 pictures (at start-up).
void CreateWorkScreens();

// Copies the whole screen into the slot, or the slot over the whole screen.
// A slot outside 0..2 does nothing.
void SaveScreenTo(int slot);
void RestoreScreenFrom(int slot);
