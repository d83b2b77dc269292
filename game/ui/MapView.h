#pragma once
// The camp menu's view of the current map's picture.

#include <cstdint>

class CDib;

// The picture window at tile (x, y) and the map's name below it; waits.
void ShowMapView(int x, int y);

// Shades a ring of radius 10 around (cx, cy), widened along the diagonals,
// towards the shade colour; pixels of the colour key stay as they are.
void ShadeMapView(CDib& picture, int cx, int cy, std::uint32_t shade);
