#include "scenario/ScenarioOpen.h"

#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Random.h"
#include "foundation/core/ScramblerConstants.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/Paths.h"
#include "foundation/platform/ScenarioFiles.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

void ReportMissing(const char* name) { ErrorBox("\"%s\"\nファイルを開けません。", name); }
void ReportDamaged(const char* name) { ErrorBox("\"%s\"\nデータファイルが壊れています。", name); }

// Opens the file at path (null: not found) and unscrambles it with the key
// of its kind; a failure is reported under name and gives false.
bool OpenScrambled(CFileStream& stream, const char* path, const char* key, const char* name, const char* notKind) {
  if (!path || !stream.Open(path, false)) {
    ReportMissing(name);
    return false;
  }
  if (!stream.Unscramble(key)) {
    stream.Close();
    ErrorBox("\"%s\"\n%s", name, notKind);
    return false;
  }
  return true;
}

}  // namespace

bool OpenScenario(const char* path) {
  delete g_Scenario;
  g_Scenario = nullptr;

  CFileStream stream;
  if (!OpenScrambled(stream, path, scrambler::kScenarioFileKey, path, "Lumox II RPG データファイルではありません。")) {
    return false;
  }
  CString title;
  if (!title.Load(stream)) {
    ReportDamaged(path);
    return false;
  }
  CScenario* scenario = nullptr;
  try {
    scenario = new CScenario(stream);
  } catch (const CVersionErrorHandler&) {
    return false;
  }
  // A file that ends early or holds an unknown record kind would start a
  // game with tables missing: it is refused as a whole.
  if (!scenario->IsComplete()) {
    delete scenario;
    ReportDamaged(path);
    return false;
  }
  scenario->m_KeyTitle = title;
  scenario->m_FilePath = path;
  // The link classes find their tables through g_Scenario.
  g_Scenario = scenario;
  g_Scenario->ResolveLinks();
  stream.Close();
  // The main window takes the scenario's caption once the window layer
  // exists (start-up sets it from m_Caption).
  return true;
}

std::string GetScenarioFolder() {
  if (!g_Scenario) return std::string();
  return ScenarioFolderOf(g_Scenario->m_FilePath.GetText());
}

std::string ScenarioFolderOf(const std::string& scenarioPath) {
  std::vector<char> buffer(scenarioPath.begin(), scenarioPath.end());
  buffer.push_back('\0');
  StripFileName(buffer.data());
  std::string folder(buffer.data());
  // A bare name keeps its first byte after StripFileName: no separator means
  // the current folder.
  if (folder.find_first_of("/\\") == std::string::npos) return "./";
  return folder;
}

namespace {

void (*g_BeforeMapChange)() = nullptr;

}  // namespace

void SetBeforeMapChangeHook(void (*hook)()) { g_BeforeMapChange = hook; }

bool LoadMap(const char* name) {
  // Maps are found only inside an open scenario's folder.
  std::optional<std::string> path;
  if (g_Scenario && name) path = ResolveScenarioFile(GetScenarioFolder(), ScenarioFolder::Map, name);
  CFileStream stream;
  if (!OpenScrambled(stream, path ? path->c_str() : nullptr, scrambler::kMapFileKey, name,
                     "Lumox II マップファイルではありません。")) {
    return false;
  }
  // The old map's effects, use events and characters go before its cells.
  if (g_BeforeMapChange) g_BeforeMapChange();
  delete g_Map;
  g_Map = new CMap();
  g_Map->Clear();
  CString leading;
  bool loaded = false;
  try {
    loaded = leading.Load(stream) && g_Map->Load(stream);
  } catch (const CVersionErrorHandler&) {
    return false;
  }
  if (!loaded) {
    g_Map->Clear();
    ReportDamaged(name);
    return false;
  }
  stream.Close();
  RandomizeByTime();
  // The frame rate of the speed setting is applied here once the frame
  // clock's settings exist.
  return true;
}
