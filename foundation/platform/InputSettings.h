#pragma once
// The player's settings that the input and the frame clock read. The settings
// file fills them at start-up and the option menu changes them; until then
// they keep these initial values.

#include <cstdint>

inline constexpr int kGameButtonCount = 36;

// The virtual-key code of each configurable game button.
extern std::uint32_t g_KeyMap[kGameButtonCount];
// The pad code of each game button; -1 for none.
extern std::int32_t g_PadMap[kGameButtonCount];
// Index into the play rates {20, 30, 45} frames per second; 1 at first.
extern int g_GameSpeed;
// Whether play shows the measured frame rate; on at first.
extern int g_ShowFps;
