#pragma once
// The view and camera state that movement, the renderer, the play step and
// the save files share, and the arrival position of the next PutPlayer.

#include <cstdint>

// The camera origin in screen pixels, handed to the map drawing.
extern int g_CameraX;
extern int g_CameraY;
// The camera's target cell and level.
extern int g_CameraCellX;
extern int g_CameraCellY;
extern int g_CameraCellLevel;
// The view direction 0..3 and whether the turn buttons are locked.
extern int g_ViewDir;
extern std::uint8_t g_ViewFixed;
// 0..2; 0xRRGGBB, -1 for no clearing.
extern int g_LightMode;
extern int g_BackColor;
// Whether the animated things of the current map pass advance.
extern bool g_AdvanceFrame;

// Where PutPlayer puts the party on the next map; a negative field means the
// controlled character's own value.
struct CArrival {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t level = 0;
  std::int32_t direction = 0;
};
extern CArrival g_Arrival;

// Places the camera so that the top of the cell at that level is centred.
void CenterCameraOnCell(int x, int y, int level);
