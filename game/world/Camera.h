#pragma once
// The camera moves beyond centring on a cell (ViewState.h): centring on a
// world point, turning the view, and gliding over several shown frames.

// Flags of ScrollCamera.
inline constexpr int kScrollAdvance = 1;
inline constexpr int kScrollCompass = 2;
inline constexpr int kScrollMiniStatus = 4;

// The projected point lands at the screen centre (320, 240).
void CenterCameraOnPoint(float x, float y, float level);
// The view becomes dir & 3; with recentre the camera's target cell moves to
// the controlled character (the origin follows at the next centring).
void SetViewDirection(int dir, bool recentre);
// Glides the camera origin from (x0, y0) to (x1, y1), presenting every frame
// with the map, the effects and, by the flags, the compass and the status.
// Different points with frames below 1 present nothing; equal points
// present one frame at the point.
void ScrollCamera(int x0, int y0, int x1, int y1, int frames, int flags);
// One presented frame of the map pass: the map at the camera, particles,
// streaks and texts, and by the flags the compass and the status window;
// neither synced nor flipped.
void DrawPlayFrame(int flags);
