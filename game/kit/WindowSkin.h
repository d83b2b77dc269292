#pragma once
// The window skin: the frame tiles ("_Frame.bmp") and the gauge bars
// ("_Graph.bmp") of every message window, loaded once at start-up from the
// scenario's DATA folder.
//
// "_Frame.bmp" in 16-pixel cells (column, row): border tiles at columns 2-4,
// background tiles at columns 5-7 (rows 0-2: top, middle, bottom; columns:
// left, middle, right); scroll arrows at columns 0 (up) and 1 (down), row 1
// unlit and row 2 lit; rows 3, 4 and 5 hold eight frames each of the wait
// marker, the option cursor and the number-entry caret.
// "_Graph.bmp": one 16-pixel row per gauge style; x 0-47 the filled left end,
// middle and right end, x 48-95 the same pieces empty.

#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureAhead.h"

inline constexpr int kTile = 16;

extern CDib g_FrameSkin;
extern CDib g_GraphSkin;

// Loads both pictures, unscrambled with the scenario title and keyed with the
// scenario's colour key. False when either cannot be loaded (it then stays a
// 1 x 1 picture, and every copy from it is cut to that).
bool LoadWindowSkin();
// Asks for both pictures, in the scenario folder dataDir, to be read ahead
// during start-up (see foundation/graphics/PictureAhead.h); LoadWindowSkin
// takes them.
void AddWindowSkinAhead(std::vector<CPictureRequest>& requests, const std::string& dataDir);
