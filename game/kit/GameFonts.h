#pragma once
// The 16-pixel game font in the scenario's font face: the message windows,
// floating texts and the frame-rate display draw with it. Made once at
// start-up; null until then, and text drawn with null draws nothing. (The
// text font of the scripts' DrawText belongs to the bitmap built-ins.)
//
// Inline variables, so that the game world's windows in lower libraries can
// draw with them without linking against the start-up code.

class IGlyphSource;

inline IGlyphSource* g_GameFont = nullptr;
