#pragma once
// The player's own settings and their file "Config.dat" in the scenario
// folder: 308 bytes of little-endian words, not scrambled.
//
//   version (201; ignored when read), scroll margin, game-speed index,
//   frame-rate display flag, full-screen flag, 36 key codes, 36 pad codes.
//
// The key and pad maps, the game speed and the frame-rate flag live with the
// input and the frame clock (InputSettings.h), the scroll margin with the
// world (game/world/PlaySettings.h), which read them.

#include <cstdint>

#include "foundation/platform/InputSettings.h"
#include "game/world/PlaySettings.h"

inline constexpr const char* kConfigFileName = "Config.dat";
inline constexpr int kConfigFileSize = 308;

// The default key and pad of each game button.
extern const std::uint32_t kDefaultKeyMap[kGameButtonCount];
extern const std::int32_t kDefaultPadMap[kGameButtonCount];

// Puts the settings stored in the file back to their initial values and the
// key and pad maps to their defaults.
void ResetConfigDefaults();

// At start-up, before the first picture: the defaults first, then every whole
// field that g_DataDir's "Config.dat" holds (a short file keeps the defaults
// for the rest; bytes past 308 are not read). A game-speed index outside 0..2
// reads as 1. The full-screen flag is applied at once.
void LoadConfig();

// At shutdown: writes "Config.dat" in g_DataDir through a new file renamed
// over the old one. A failure shows "\"Config.dat\"\nファイルを開けません。"
// and leaves the old file whole. False on failure.
bool SaveConfig();
