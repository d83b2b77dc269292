#pragma once
// The scripts' own pictures: 256 slots, alive for the whole run, each 1 x 1
// with no colour key at first. Slot number -1 names the screen's back buffer
// wherever a built-in accepts it.

#include "foundation/graphics/Dib.h"

class IGlyphSource;

inline constexpr int kBitmapSlotCount = 256;
inline constexpr int kScreenSlot = -1;

extern CDib g_BitmapSlots[kBitmapSlotCount];

// The picture of a slot number 0..255, or null.
CDib* GetOwnSlot(int slot);
// The same, with -1 for the back buffer (null while there is none).
CDib* GetDrawSlot(int slot);

// The font of the DrawText built-in only; message windows and the frame-rate
// display have fonts of their own. Owned here: SetBitmapFont replaces it and
// ResetTextFont puts the default back. Null draws nothing.
extern IGlyphSource* g_TextFont;

// The default: 16 pixels, normal weight, fixed pitch, the scenario's font
// face. Every game-state reset calls it.
void ResetTextFont();
// Deletes the font (shutdown).
void FreeTextFont();
