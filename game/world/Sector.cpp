/*
 * Tests distance before bearing; distance zero counts as straight ahead, which avoids dividing by
 * zero.
 */
#include "game/world/Sector.h"

#include <algorithm>
#include <cmath>

bool InSector(double f, double s, double minRange, double maxRange, double angleDeg) {
  const double d = std::sqrt(f * f + s * s);
  if (!(minRange <= d && d <= maxRange)) return false;
  const double bearing = d == 0.0 ? 0.0 : std::acos(std::clamp(f / d, -1.0, 1.0));
  // Dividing by 360 halves the angle: 90 degrees allows about 0.785 radians.
  return bearing <= angleDeg * M_PI / 360.0 + 1e-5;
}
