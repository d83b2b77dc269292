/*
 * Writes a complete scenario folder in one pass. WriteDemoScenario makes the subfolders, fills the
 * header and the record tables, and saves them as Main.lx2; the maps, pictures, sounds and scripts
 * follow. The header's title and first colour are handed on to the later writers, and the maps are
 * built from the same surface and object lists as the tables. The first failure ends the run, and
 * files written before it stay on disk.
 */
#include "tools/lib/DemoScenario.h"

#include <filesystem>
#include <system_error>

#include "scenario/ChipRecords.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/DemoMaps.h"
#include "tools/lib/DemoPictures.h"
#include "tools/lib/DemoRecords.h"
#include "tools/lib/DemoScenery.h"
#include "tools/lib/DemoScripts.h"
#include "tools/lib/DemoSheets.h"
#include "tools/lib/DemoSounds.h"
#include "tools/lib/HeroRecords.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

ScenarioHeader DemoHeader() {
  ScenarioHeader header;
  header.title = "Demo";
  header.caption = "Demo";
  header.info1 = "lumox2run のデモシナリオ";
  header.info2 = "町と草原の小さな冒険です。";
  header.startMap = "Start.map";
  header.saveSlots = 3;
  // The demo's only sound is the game-over music it writes itself; names
  // this short play nothing.
  header.titleMusic.clear();
  header.gameOverMusic = kDemoGameOverMusic;
  for (std::string& sound : header.systemSounds) sound.clear();
  header.fontName = "IPAGothic";
  // Each list must match its count constant: a shorter one would end in zeros, a longer one would
  // not compile.
  const float rates[kRegenRateCount] = {0.5f, 0.3f, 0.1f, 0.1f, 0.05f, 0.02f};
  const std::int32_t numbers[kCombatNumberCount] = {5, 150, 100, 150, 200, 1};
  for (int i = 0; i < kRegenRateCount; ++i) header.regenRates[i] = rates[i];
  for (int i = 0; i < kCombatNumberCount; ++i) header.numbers[i] = numbers[i];
  return header;
}

bool CreateFolders(const std::filesystem::path& root, std::string* reason) {
  std::error_code error;
  // With the error code, a failure comes back as a reason instead of an exception; a folder that
  // already exists is no error.
  for (const char* sub : {"DATA", "MAP", "SOUND"}) {
    std::filesystem::create_directories(root / sub, error);
    if (error) {
      if (reason) *reason = "cannot create " + (root / sub).string();
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteDemoScenario(const std::string& folder, std::string* reason) {
  const std::filesystem::path root(folder);
  if (!CreateFolders(root, reason)) return false;

  const ScenarioHeader header = DemoHeader();
  // Points into header's own string, so header must stay alive and unchanged until the last writer
  // returns.
  const char* title = header.title.c_str();
  ScenarioTables tables;
  CSurfaceData* surfaces = DemoSurfaces();
  CObjectData* objects = DemoObjects();
  AddHeroRecords(tables);
  // Needs the hero at the head of the character table, so it cannot run before AddHeroRecords.
  AddDemoRecords(tables);
  tables.Set(ScenarioTable::Surfaces, surfaces);
  tables.Set(ScenarioTable::Objects, objects);
  Bytes scenario;
  if (!BuildScenarioPayload(header, tables, scenario, reason)) return false;
  if (!WriteScenarioFile((root / "Main.lx2").string(), scenario)) {
    if (reason) *reason = "cannot write " + (root / "Main.lx2").string();
    return false;
  }
  // The map cells are built with pointers to these surface and object records, so both lists must
  // still exist here.
  if (!WriteDemoMaps(root, title, surfaces, objects, reason)) return false;
  const std::filesystem::path data = root / "DATA";
  if (!WriteDemoScenerySheets(data, title, header.colors[0], reason)) return false;
  if (!WriteDemoSheets(data, title, header.colors[0], reason)) return false;
  if (!WriteDemoPictures(data, title, header.colors[0], reason)) return false;
  if (!WriteDemoSounds(root / "SOUND", reason)) return false;
  if (!WriteDemoScripts(data, title)) {
    if (reason) *reason = "cannot write " + (data / "Script.dat").string();
    return false;
  }
  return true;
}
