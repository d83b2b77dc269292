#pragma once
// The camp menu's view of the current map's picture.

// The picture window at tile (x, y) and the map's name below it; waits.
void ShowMapView(int x, int y);
