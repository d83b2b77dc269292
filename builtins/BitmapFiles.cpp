/*
 * Turns picture names given by scripts into paths under the scenario folder, then loads or saves
 * through CDib. Loading decodes into a temporary picture and copies its pixels to the slot only
 * after decoding succeeds. Saving puts the name, then the resolved path, through a series of
 * refusals before writing. Both return false when ScenarioDir is empty.
 */
#include "builtins/BitmapFiles.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "builtins/ScenarioLink.h"
#include "foundation/platform/ScenarioFiles.h"

namespace {

std::string LastPart(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool EndsWithNoCase(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  // The length test must come first: a text shorter than the tail would put the pointer before its
  // start.
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

// "Config.dat", "Global.ls" and "Local" + four digits + ".ls", whatever
// their case and whether or not they exist yet.
bool IsPlayerFileName(const std::string& file) {
  if (strcasecmp(file.c_str(), "Config.dat") == 0 || strcasecmp(file.c_str(), "Global.ls") == 0) return true;
  // "Local0001.ls" has 5 + 4 + 3 = 12 characters; fixing the length also keeps the digit range
  // below, positions 5 to 8, inside the string.
  if (file.size() != 12 || strncasecmp(file.c_str(), "Local", 5) != 0 || !EndsWithNoCase(file, ".ls")) return false;
  return std::all_of(file.begin() + 5, file.begin() + 9, [](char c) { return c >= '0' && c <= '9'; });
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Compares the files themselves, so two spellings of one path match; an error gives false
  // instead of throwing.
  return std::filesystem::equivalent(a, b, error);
}

bool HasDrivePrefix(const char* name) {
  return ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':';
}

}  // namespace

bool LoadSlotPicture(CDib& slot, const CString& name, bool scrambled) {
  slot.colorKey = -1;
  const std::string dir = builtins::ScenarioDir();
  if (dir.empty()) return false;
  const auto path = ResolveScenarioFile(dir, ScenarioFolder::Data, name.GetText());
  if (!path) return false;
  CDib loaded(0, 0);
  if (!loaded.LoadFile(path->c_str())) return false;
  if (scrambled) loaded.Unscramble(builtins::ScenarioKeyTitle());
  if (!slot.Create(loaded.GetWidth(), loaded.GetHeight())) return false;
  std::copy_n(loaded.Pixels(), static_cast<std::size_t>(loaded.GetWidth()) * loaded.GetHeight(), slot.Pixels());
  return true;
}

bool IsWritablePictureTarget(const CString& name, const char* fullPath) {
  const std::string path(fullPath);
  // Both spellings are tested before the existence check, which would otherwise accept a player
  // file not yet created.
  if (IsPlayerFileName(LastPart(name.GetText())) || IsPlayerFileName(LastPart(path))) return false;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  if (!EndsWithNoCase(path, ".bmp")) return false;
  const char* scenarioFile = builtins::ScenarioFilePath();
  // With no scenario file path there is nothing further to protect, so an existing bitmap may be
  // replaced.
  return scenarioFile[0] == '\0' || !SameFile(path, scenarioFile);
}

bool SaveSlotPicture(const CDib& picture, const CString& name) {
  const std::string dir = builtins::ScenarioDir();
  if (dir.empty() || name.GetLength() == 0 || HasDrivePrefix(name.GetText())) return false;
  const auto path = ResolveScenarioFile(dir, ScenarioFolder::Root, name.GetText(), ResolveMode::Create);
  if (!path || !IsWritablePictureTarget(name, path->c_str())) return false;
  return picture.SaveFile(path->c_str());
}
