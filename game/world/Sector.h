#pragma once
// Whether a cell lies in a sector ahead of a point: f cells forward, s to
// the side. Shared by the area marking and the cone target search so both
// choose the same cells.

// Inside when minRange <= d <= maxRange (d = the distance) and the bearing
// from straight ahead is at most half the angle. The bearing is computed in
// double with f / d kept to -1..1, and the edge gets 1e-5 radians of slack:
// the exact diagonal of a 90 degree sector would otherwise fall in or out by
// one unit in the last place, differently for (1, 1) and (3, 3).
bool InSector(double f, double s, double minRange, double maxRange, double angleDeg);
