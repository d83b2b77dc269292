// The whole player on a scenario with a hero: the title starts a new game,
// the map function makes the hero, gives and takes items and money, learns,
// fills a box, takes an ailment on a key press during play, draws the
// hero's sheet, saves it as a picture, shows it in a message box and ends
// the program.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppRig.h"
#include "BoxGlyphs.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/HeroRecords.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Carries one hero through the real program and checks what comes out in three ways: the text of a
// message box, the picture the script saved, and the files the run left behind. WriteHeroScenario
// turns this source into a script archive beside a one-surface map. The test then runs WinMain on
// that folder while a world hook and an input feeder time a single key press. The names in the
// header, the map and this script have to agree, since the title leads to the map and the map to
// its function by name.
constexpr const char* kCharacterScript = R"(
void Title() { NewGame(); }

void Put(int y, string line) { DrawText(-1, 16, y, line, 0xFFFFFF, 256); }

mapfunc MapMain() {
  void* c; float one; int i; int give; int skip; int gain; int box1; int box2; int box3;
  string l1; string l2; string l3; string l4; string l5; string l6;
  c = CreateChara(1, 5);
  SetCharaName(c, "アレン", "アル");
  GiveCharaMoney(c, 120);
  give = GiveCharaItem(c, 4, 13);
  GiveCharaItem(c, 4, 12);
  TakeCharaItem(c, 4, 2);
  skip = GainCharaSkill(c, 1, 3, 0);
  GainCharaSkill(c, 1, 2, 0);
  gain = GainCharaMagic(c, 1);
  one = (float)1.0;
  SetUniqueParamF(c, 3, one);
  box1 = InitItemBox(1, "倉庫", 50);
  box2 = InitItemBox(1, "倉庫", 50);
  box3 = AddBoxItem(1, 4, 1);
  // Controlled from here on: with nobody to control the play step ends the game.
  RegisterChara(1, c);
  SetCurrentChara(c);
  for (i = 0; i < 30; i++) {
    PeekAllMessage();
    if (SysButton(6) == 2) AddCharaDisorder(c, 1);
    NormalProcess(1);
  }
  FillRect(-1, 0, 0, 640, 480, 0x102030);
  l1 = GetCharaName(c, 0) + " " + GetCharaName(c, 1) + FormInt(" Lv%d", GetCharaLevel(c));
  l2 = FormInt("Life %d", (int)GetCharaStatus(c, 5)) + FormInt("/%d", (int)GetCharaStatus(c, 6))
       + FormInt(" Atk %d", (int)GetCharaStatus(c, 13)) + FormInt(" Def %d", (int)GetCharaStatus(c, 14))
       + FormFloat(" Hit %.1f", GetCharaStatus(c, 28));
  l3 = FormInt("Arrows %d", GetCharaItem(c, 2)) + FormInt(" Herbs %d", GetCharaItem(c, 4))
       + FormInt(" Bow %d", GetCharaItem(c, 1)) + FormInt(" Money %d", GetCharaMoney(c));
  l4 = FormInt("Equip %d", CheckCharaEquip(c, 1)) + FormInt(" %d", CheckCharaEquip(c, 3))
       + FormInt(" %d", CheckCharaEquip(c, 2)) + FormInt(" Give %d", give);
  l5 = FormInt("Skill %d", CheckCharaSkill(c, 1)) + FormInt(" Skip %d", skip) + FormInt(" Magic %d", CheckCharaMagic(c, 1))
       + FormInt(" Gain %d", gain) + FormInt(" Cell %d", GetUniqueParam(c, 3));
  l6 = FormInt("Box %d", box1) + FormInt(" %d", box2) + FormInt(" %d", box3);
  Put(16, l1);
  Put(40, l2);
  Put(64, l3);
  Put(88, l4);
  Put(112, l5);
  Put(136, l6);
  SaveBitmap(-1, "sheet.bmp");
  SysDialog(l1 + "\n" + l2 + "\n" + l3 + "\n" + l4 + "\n" + l5 + "\n" + l6);
  ForceShutDown();
}
)";

// Returns the folder with a trailing '/', because the test appends file names to it directly. A
// failed write is only recorded as a failure here, and the path is returned all the same.
std::string WriteHeroScenario(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "Hero";
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  ScenarioHeader header = ScenarioHeader::Blank();
  header.title = "Hero";
  header.caption = "Hero";
  header.startMap = "Start.map";
  header.titleFunction = "Title";
  header.saveSlots = 3;
  ScenarioTables tables;
  AddHeroRecords(tables);
  // The map cells below point at this same surface, so it has to stay alive until the map payload
  // is built.
  auto* surface = new CSurfaceData();
  surface->SetId(1);
  surface->SetName("grass");
  surface->m_MinThickness = 1;
  surface->m_MaxThickness = 1;
  surface->m_ChipsPerVariant = 1;
  surface->m_ChipX = {0};
  surface->m_ChipY = {0};
  tables.Set(ScenarioTable::Surfaces, surface);
  Bytes payload;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));
  MapHeader map;
  map.name = "Start";
  map.mapFunction = "MapMain";
  map.width = map.height = 10;
  std::vector<CMapCell*> columns;
  // Row by row with x running fastest: cell (3, 2) is entry 23 of the 100.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) columns.push_back(new CMapCell(x, y, 0, 1, surface, 4));
  Bytes mapBytes;
  EXPECT_TRUE(BuildMapPayload(map, columns, mapBytes));
  // The payload holds the map as bytes by now, so the cells can go; the surface they share is not
  // deleted with them.
  for (CMapCell* column : columns) delete column;
  EXPECT_TRUE(WriteMapFile((root / "MAP" / "Start.map").string(), mapBytes));
  TempDir sources;
  // The stream is a temporary, closed at the end of this statement, so the source is complete on
  // disk before the archive writer reads the folder.
  std::ofstream(sources.File("Main.c")) << kCharacterScript;
  EXPECT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Hero",
                                           (root / "DATA" / "Script.dat").string()));
  return root.string() + "/";
}

class CharacterEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    SetFontMaker({});
    AppTest::TearDown();
  }
};

TEST_F(CharacterEndToEndTest, AHeroIsMadeEquippedPoisonedAndShownOnItsSheet) {
  const std::string folder = WriteHeroScenario(dir_);
  // Taken after the fixture is written and before the run, so that the difference at the end is
  // what the program itself added.
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });
  // Button 6 (Z) goes down at the map function's tenth poll.
  int poll = 0, mapPoll = -1;
  // Only the first clear sets the mark. Were it to move with each play step, the feeder's offset
  // would keep starting over and the key would not come at a fixed point.
  worldHook_ = [&](const char* name) {
    // The map load's clear comes first; every play step clears again.
    if (std::string(name) == "ClearUseEvents" && mapPoll < 0) mapPoll = poll;
  };
  SetInputFeeder([&](int) {
    ++poll;
    if (mapPoll < 0 || !g_MainWindow) return;
    // With the mark at poll 40, the key goes down at poll 50 and up at poll 51.
    const int offset = poll - mapPoll;
    if (offset != 10 && offset != 11) return;
    SendKeyToGame(SDL_SCANCODE_Z, offset == 10);
  });

  // -1000 stands for exit code 0 through the exit hook, which is where the script's ForceShutDown
  // leads.
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  // Herbs 10 is the 12 given less the 2 taken, and Give 0 is what the request for 13 returned.
  // Skill 2 follows the second call, Skip 5 being the first one's result. Cell reads the float 1.0
  // back as an integer, so it shows the bit pattern 0x3F800000, or 1065353216. Box 1 0 0 has the
  // second InitItemBox on the same box returning 0.
  EXPECT_EQ(Boxes().Texts()[0],
            "アレン アル Lv5\n"
            "Life 250/250 Atk 58 Def 30 Hit 40.0\n"
            "Arrows 10 Herbs 10 Bow 0 Money 120\n"
            "Equip 1 1 0 Give 0\n"
            "Skill 2 Skip 5 Magic 1 Gain 4 Cell 1065353216\n"
            "Box 1 0 0");

  // The sheet as drawn, against the golden checked by eye.
  const std::string golden = std::string(LUMOX_TEST_DATA_DIR) + "/app/hero-sheet.bmp";
  const char* update = std::getenv("LUMOX_UPDATE_GOLDENS");
  // Only the exact value "1" replaces the golden. The copy comes before the load, so such a run
  // compares the sheet with itself and the new picture has to be looked at by eye.
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::copy_file(folder + "sheet.bmp", golden, std::filesystem::copy_options::overwrite_existing);
  }
  CDib sheet, expected;
  ASSERT_TRUE(sheet.LoadFile((folder + "sheet.bmp").c_str()));
  ASSERT_TRUE(expected.LoadFile(golden.c_str())) << golden;
  EXPECT_EQ(PictureChecksumOf(sheet), PictureChecksumOf(expected));

  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("sheet.bmp");
  // ListFiles gives sorted names, so the two additions must be sorted in before the lists are
  // compared whole; one extra or missing file fails the test.
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
