#pragma once
// Chips drawn in code for fixtures: flat colours whose edges are easy to
// tell apart on a map. Sheets made of them are stored in DATA with
// WriteScrambledPicture (tools/lib/DemoPictures.h), or assigned directly.

#include <cstdint>

class CDib;

// A w x h chip at (x, y): one flat colour, a one-pixel outline at half its
// brightness, and the key colour in its four corners.
void DrawOutlinedChip(CDib& sheet, int x, int y, int w, int h, std::uint32_t colour, std::uint32_t key);

// A filled ellipse centred on (cx, cy) with the radii rx and ry.
void DrawEllipse(CDib& sheet, int cx, int cy, int rx, int ry, int colour);
