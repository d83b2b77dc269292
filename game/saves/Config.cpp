#include "game/saves/Config.h"

#include <optional>
#include <string>

#include "foundation/core/FileStream.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"

const std::uint32_t kDefaultKeyMap[kGameButtonCount] = {
    37, 38, 39, 40,  // map movement: the arrow keys
    38, 40,          // cursor up and down
    90, 88,          // Z confirm, X cancel
    65, 83,          // A and S turn the view
    68, 67,          // D and C switch members
    17,              // Ctrl runs
    33, 34,          // PageUp and PageDown scroll windows
    17,              // Ctrl hurries the text
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121,  // F1..F10: common shortcuts
    49, 50, 51, 52, 53, 54, 55, 56, 57, 48,            // 1..9, 0: personal shortcuts
};

const std::int32_t kDefaultPadMap[kGameButtonCount] = {
    1, 3, 0, 2, 3, 2, 12, 13,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

namespace {

constexpr std::int32_t kConfigVersion = 201;

// The file's full path in the scenario folder, matched without regard to case.
std::optional<std::string> ConfigPath(ResolveMode mode) {
  return ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, kConfigFileName, mode);
}

// Reads one whole word into value; nothing when the file has no more.
bool ReadField(CFileStream& stream, std::int32_t& value) { return stream.ReadInt(value); }

template <class T>
bool ReadField(CFileStream& stream, T& value) {
  std::int32_t word;
  if (!stream.ReadInt(word)) return false;
  value = static_cast<T>(word);
  return true;
}

}  // namespace

void ResetConfigDefaults() {
  g_ScrollMargin = 3;
  g_GameSpeed = 1;
  g_ShowFps = 1;
  for (int i = 0; i < kGameButtonCount; ++i) {
    g_KeyMap[i] = kDefaultKeyMap[i];
    g_PadMap[i] = kDefaultPadMap[i];
  }
}

void LoadConfig() {
  // The defaults come first, so that an empty or cut file never leaves
  // buttons without a key.
  ResetConfigDefaults();
  std::optional<std::string> path = ConfigPath(ResolveMode::Existing);
  CFileStream stream;
  if (!path || !stream.Open(path->c_str(), false)) return;

  std::int32_t version = 0;
  std::int32_t fullScreen = 0;
  bool whole = ReadField(stream, version) && ReadField(stream, g_ScrollMargin) && ReadField(stream, g_GameSpeed) &&
               ReadField(stream, g_ShowFps);
  bool hasFullScreen = whole && ReadField(stream, fullScreen);
  for (int i = 0; hasFullScreen && i < kGameButtonCount; ++i) {
    if (!ReadField(stream, g_KeyMap[i])) break;
  }
  for (int i = 0; hasFullScreen && i < kGameButtonCount; ++i) {
    if (!ReadField(stream, g_PadMap[i])) break;
  }
  stream.Close();
  // Only three play rates exist.
  if (g_GameSpeed < 0 || g_GameSpeed > 2) g_GameSpeed = 1;
  if (hasFullScreen) SetFullScreen(fullScreen != 0);
}

bool SaveConfig() {
  std::optional<std::string> path = ConfigPath(ResolveMode::Create);
  CFileStream stream;
  bool ok = path && stream.OpenReplace(path->c_str());
  if (ok) {
    ok = stream.WriteInt(kConfigVersion) && stream.WriteInt(g_ScrollMargin) && stream.WriteInt(g_GameSpeed) &&
         stream.WriteInt(g_ShowFps) && stream.WriteInt(IsFullScreen() ? 1 : 0);
    for (int i = 0; ok && i < kGameButtonCount; ++i) ok = stream.WriteInt(static_cast<std::int32_t>(g_KeyMap[i]));
    for (int i = 0; ok && i < kGameButtonCount; ++i) ok = stream.WriteInt(g_PadMap[i]);
    // A failed write must not be committed; Close removes the new file.
    ok = ok && stream.Commit();
  }
  stream.Close();
  if (!ok) ErrorBox("\"%s\"\nファイルを開けません。", kConfigFileName);
  return ok;
}
