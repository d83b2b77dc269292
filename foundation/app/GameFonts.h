#pragma once
// The two 16-pixel fonts in the scenario's font face: the game font (the
// message windows, floating texts and the frame-rate display), made once at
// start-up, and the text font of the scripts' DrawText, made anew at every
// game-state reset. Null until made; text drawn with null draws nothing.
//
// Inline variables, so that the game world's windows in lower libraries can
// draw with them without linking against the start-up code.

class IGlyphSource;

inline IGlyphSource* g_GameFont = nullptr;
inline IGlyphSource* g_TextFont = nullptr;
