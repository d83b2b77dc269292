#include "tools/lib/DemoScenario.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/graphics/Dib.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/DemoPictures.h"
#include "tools/lib/HeroRecords.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

constexpr int kDemoMapSize = 10;

ScenarioHeader DemoHeader() {
  ScenarioHeader header;
  header.title = "Demo";
  header.caption = "Demo";
  header.info1 = "lumox2run のデモシナリオ";
  header.info2 = "10 x 10 の平原がひとつあります。";
  header.startMap = "Start.map";
  header.saveSlots = 3;
  // The demo ships no sound files; names this short play nothing.
  header.titleMusic.clear();
  header.gameOverMusic.clear();
  for (std::string& sound : header.systemSounds) sound.clear();
  header.fontName = "IPAGothic";
  const float rates[kRegenRateCount] = {0.5f, 0.3f, 0.1f, 0.1f, 0.05f, 0.02f};
  const std::int32_t numbers[kCombatNumberCount] = {5, 150, 100, 150, 200, 1};
  for (int i = 0; i < kRegenRateCount; ++i) header.regenRates[i] = rates[i];
  for (int i = 0; i < kCombatNumberCount; ++i) header.numbers[i] = numbers[i];
  return header;
}

CSurfaceData* DemoSurface() {
  auto* surface = new CSurfaceData();
  surface->SetId(1);
  surface->SetName("草原");
  surface->m_MinThickness = 1;
  surface->m_MaxThickness = 1;
  surface->m_ChipsPerVariant = 1;
  surface->m_ChipX = {0};
  surface->m_ChipY = {0};
  return surface;
}

CGroupData* DemoFaction() {
  auto* group = new CGroupData();
  group->SetId(1);
  group->SetName("味方");
  return group;
}

// The walkers of the map demo: the hero walks at 5 cells a second, and a
// second template (3 levels high, the same pace) makes the companion and
// the stranger.
void AddWalkerRecords(ScenarioTables& tables) {
  auto* hero = static_cast<CCharaData*>(tables.Head(ScenarioTable::Charas));
  hero->m_Growth[8] = CGrowthParam(5, 5, 1.0f);  // speed
  auto* walker = new CCharaData();
  walker->SetId(2);
  walker->SetName("旅人");
  walker->m_LevelLimit = 10;
  walker->m_BagCapacity = 10;
  walker->m_Growth[2] = CGrowthParam(40, 400, 1.0f);  // life
  walker->m_Growth[8] = CGrowthParam(5, 5, 1.0f);     // speed
  hero->SetNext(walker);
}

// The map function of the map demo: the hero and a companion in a party,
// a stranger, the hero walked with the arrow keys. Each frame it lets the
// play step move everyone without drawing, draws the map itself and writes
// its texts over it before the frame is shown.
constexpr char kDemoWalkScript[] =
    "// The map function of Start.map.\r\n"
    "mapfunc Walk()\r\n"
    "{\r\n"
    "  void* hero; void* companion; void* stranger;\r\n"
    "  int talked;\r\n"
    "  hero = CreateChara(1, 5);\r\n"
    "  SetCharaName(hero, \"アレン\", \"アル\");\r\n"
    "  companion = CreateChara(2, 3);\r\n"
    "  SetCharaName(companion, \"リナ\", \"\");\r\n"
    "  stranger = CreateChara(2, 1);\r\n"
    "  RegisterChara(1, hero);\r\n"
    "  RegisterChara(2, companion);\r\n"
    "  RegisterParty(1, \"一行\");\r\n"
    "  SetCharaParty(hero, 1);\r\n"
    "  SetCharaParty(companion, 1);\r\n"
    "  SetCharaGroup(hero, 1);\r\n"
    "  SetCurrentChara(hero);\r\n"
    "  SetTransit(2, 2, 1, 2);\r\n"
    "  PutPlayer();\r\n"
    "  PutChara(stranger, 6, 2, -1, 3);\r\n"
    "  SetBitmapFont(\"IPAGothic\", 20, 0);\r\n"
    "  talked = 0;\r\n"
    "  for (;;) {\r\n"
    "    PeekAllMessage();\r\n"
    "    if (SysButton(7) == 2) BackToTitle();\r\n"
    "    if (SpeakChara(stranger, 1)) talked = 1;\r\n"
    "    NormalProcess(0);\r\n"
    "    RenderMap(1);\r\n"
    "    if (talked) DrawText(-1, 170, 30, \"旅人: よい旅を。\", 0xFFFFFF, 256);\r\n"
    "    DrawText(-1, 170, 400, \"矢印: 移動  Z: 話す  X: タイトルへ\", 0xC0C0C0, 256);\r\n"
    "    SyncFrame();\r\n"
    "    FlipScreen();\r\n"
    "  }\r\n"
    "}\r\n";

bool WriteWalkScript(const std::filesystem::path& sources) {
  std::ofstream out(sources / "Walk.txt", std::ios::binary);
  out << kDemoWalkScript;
  out.close();
  return !out.fail();
}

// A picture of one colour: unscrambling leaves it as it is, so it needs no
// picture scrambler.
bool WriteSheet(const std::filesystem::path& path, int width, int height, int colour) {
  CDib picture(width, height);
  picture.FillRect(0, 0, width, height, colour);
  return picture.SaveFile(path.string().c_str());
}

// The demo's one map function: the sheet of a hero made from the hero
// template, with equipment, items, money and learning. Button 6 (Z by
// default) poisons the hero or cures it; the cancel button goes back to the
// title. Escape closes the program.
constexpr char kDemoScript[] =
    "// The map function of Start.map.\r\n"
    "void SheetLine(int y, string text)\r\n"
    "{\r\n"
    "  DrawText(-1, 80, y, text, 0xFFFFFF, 256);\r\n"
    "}\r\n"
    "\r\n"
    "mapfunc Start()\r\n"
    "{\r\n"
    "  void* hero;\r\n"
    "  int poisoned;\r\n"
    "  int frame;\r\n"
    "  hero = CreateChara(1, 5);\r\n"
    "  SetCharaName(hero, \"アレン\", \"アル\");\r\n"
    "  GiveCharaMoney(hero, 120);\r\n"
    "  GiveCharaItem(hero, 4, 10);\r\n"
    "  GainCharaSkill(hero, 1, 2, 0);\r\n"
    "  SetBitmapFont(\"IPAGothic\", 20, 0);\r\n"
    "  poisoned = 0;\r\n"
    "  for (frame = 0; ; frame++) {\r\n"
    "    PeekAllMessage();\r\n"
    "    if (SysButton(6) == 2) {\r\n"
    "      if (poisoned) {\r\n"
    "        RemoveCharaDisorder(hero, -1);\r\n"
    "        poisoned = 0;\r\n"
    "      } else {\r\n"
    "        poisoned = AddCharaDisorder(hero, 1);\r\n"
    "      }\r\n"
    "    }\r\n"
    "    if (SysButton(7) == 2) BackToTitle();\r\n"
    "    FillRect(-1, 0, 0, 640, 480, 0x203040);\r\n"
    "    FillRect(-1, 60, 30 + (frame / 4) % 8, 520, 2, 0x80A0C0);\r\n"
    "    SheetLine(50, GetCharaName(hero, 0) + \"(\" + GetCharaName(hero, 1) + \")\" + FormInt(\"  レベル %d\", GetCharaLevel(hero)));\r\n"
    "    SheetLine(90, FormInt(\"ライフ %d\", (int)GetCharaStatus(hero, 5)) + FormInt(\" / %d\", (int)GetCharaStatus(hero, 6)));\r\n"
    "    SheetLine(120, FormInt(\"攻撃力 %d\", (int)GetCharaStatus(hero, 13)) + FormInt(\"  防御力 %d\", (int)GetCharaStatus(hero, 14)));\r\n"
    "    SheetLine(150, FormInt(\"命中率 %d\", (int)GetCharaStatus(hero, 28)) + FormInt(\"  弓術 %d\", CheckCharaSkill(hero, 1)));\r\n"
    "    SheetLine(190, FormInt(\"装備: ショートボウ %d\", CheckCharaEquip(hero, 1)) + FormInt(\"  革の鎧 %d\", CheckCharaEquip(hero, 3)));\r\n"
    "    SheetLine(220, FormInt(\"木の矢 %d\", GetCharaItem(hero, 2)) + FormInt(\"  薬草 %d\", GetCharaItem(hero, 4)));\r\n"
    "    SheetLine(250, FormInt(\"所持金 %d\", GetCharaMoney(hero)));\r\n"
    "    if (poisoned) DrawText(-1, 80, 290, \"毒におかされている\", 0x80FF80, 256);\r\n"
    "    DrawText(-1, 80, 400, \"Z: 毒  X: タイトルへ\", 0xC0C0C0, 256);\r\n"
    "    NormalProcess(1);\r\n"
    "  }\r\n"
    "}\r\n";

// DATA/Script.dat, scrambled with the scenario title, written from a source
// folder of its own through the archive writer.
bool WriteDemoScripts(const std::filesystem::path& dataDir, const char* title) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "lumox-demo-scripts-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  const fs::path sources(pattern);
  bool ok = false;
  {
    std::ofstream out(sources / "Start.txt", std::ios::binary);
    out << kDemoScript;
    out.close();  // the close writes the bytes, so it is part of the check
    ok = !out.fail();
  }
  ok = ok && WriteWalkScript(sources);
  ok = ok && WriteScriptArchiveFromFolder(sources.string(), "Script", title, (dataDir / "Script.dat").string());
  std::error_code ignored;
  fs::remove_all(sources, ignored);
  return ok;
}

}  // namespace

bool WriteDemoScenario(const std::string& folder, std::string* reason) {
  namespace fs = std::filesystem;
  const fs::path root(folder);
  std::error_code error;
  for (const char* sub : {"DATA", "MAP", "SOUND"}) {
    fs::create_directories(root / sub, error);
    if (error) {
      if (reason) *reason = "cannot create " + (root / sub).string();
      return false;
    }
  }

  ScenarioTables tables;
  CSurfaceData* surface = DemoSurface();
  AddHeroRecords(tables);
  AddWalkerRecords(tables);
  tables.Set(ScenarioTable::Surfaces, surface);
  tables.Set(ScenarioTable::Groups, DemoFaction());
  Bytes scenario;
  if (!BuildScenarioPayload(DemoHeader(), tables, scenario, reason)) return false;
  if (!WriteScenarioFile((root / "Main.lx2").string(), scenario)) {
    if (reason) *reason = "cannot write " + (root / "Main.lx2").string();
    return false;
  }

  MapHeader map;
  map.name = "Start";
  map.mapFunction = "Walk";
  map.width = kDemoMapSize;
  map.height = kDemoMapSize;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < kDemoMapSize; ++y) {
    for (int x = 0; x < kDemoMapSize; ++x) columns.push_back(new CMapCell(x, y, 0, 1, surface, 4));
  }
  Bytes mapBytes;
  const bool mapBuilt = BuildMapPayload(map, columns, mapBytes, reason);
  for (CMapCell* column : columns) delete column;
  if (!mapBuilt) return false;
  if (!WriteMapFile((root / "MAP" / "Start.map").string(), mapBytes)) {
    if (reason) *reason = "cannot write " + (root / "MAP" / "Start.map").string();
    return false;
  }

  struct Sheet {
    const char* name;
    int width, height, colour;
  };
  for (const Sheet& sheet : {Sheet{"_Surface.bmp", 40, 31, 0x60A040}, Sheet{"_Character.bmp", 160, 51, 0x4060C0}}) {
    if (!WriteSheet(root / "DATA" / sheet.name, sheet.width, sheet.height, sheet.colour)) {
      if (reason) *reason = "cannot write " + (root / "DATA" / sheet.name).string();
      return false;
    }
  }
  if (!WriteDemoPictures(root / "DATA", DemoHeader().title.c_str(), DemoHeader().colors[0], reason)) return false;
  if (!WriteDemoScripts(root / "DATA", DemoHeader().title.c_str())) {
    if (reason) *reason = "cannot write " + (root / "DATA" / "Script.dat").string();
    return false;
  }
  return true;
}
