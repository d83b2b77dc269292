/*
 * Holds the shared view variables and works out the camera origin that centres a given cell.
 */
#include "game/world/ViewState.h"

#include "game/world/WorldCalls.h"
#include "scenario/Map.h"

int g_CameraX = 0;
int g_CameraY = 0;
int g_CameraCellX = 0;
int g_CameraCellY = 0;
int g_CameraCellLevel = 0;
int g_ViewDir = 0;
std::uint8_t g_ViewFixed = 0;
int g_LightMode = 0;
int g_BackColor = 0;
bool g_AdvanceFrame = false;
CArrival g_Arrival;

void CenterCameraOnCell(int x, int y, int level) {
  int sx = 0, sy = 0;
  if (g_Map) {
    g_Map->CellToScreen(sx, sy, x, y, 0, 0, g_ViewDir);
  } else {
    // Without a map there is nothing to turn: the unturned projection.
    sx = static_cast<int>((static_cast<std::int64_t>(x) - y - 1) * 20);
    // Widened before adding, so large cell numbers cannot overflow.
    sy = static_cast<int>((static_cast<std::int64_t>(x) + y) * 10);
  }
  g_CameraX = 300 - sx;
  // Each level moves the origin 10 pixels down. Without a map, cell (0, 0) at level 0 gives the
  // origin (320, 230).
  g_CameraY = 10 * level + 230 - sy;
}

void ClearArrivalAndView() {
  NoteWorldCall("ClearArrivalAndView");
  g_Arrival = CArrival();
  g_ViewDir = 0;
  g_ViewFixed = 0;
  g_LightMode = 0;
  g_BackColor = 0;
}
