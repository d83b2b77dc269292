// The whole player with characters on maps: the title starts a new game;
// map A makes a party of two and a stranger, the player walks the hero
// against the stranger and talks to it; map B puts the party down again and
// reports everything in one message box before the program ends.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppRig.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Writes a scenario with two maps, plays it with timed keys and compares one message text, one
// picture, the flip trace and the file list with fixed results. Map A stores its findings in
// script globals and in a value on the hero, since its locals end with it, and map B joins them
// into the text. Mark turns the positions into coloured squares, a second record of the same walk.
// The keys are timed from the poll at which play first clears its use events, so changes to the
// loop or to the distances need new key times.
constexpr const char* kWalkScript = R"(
void* gStranger; int gSpoke; int gLooked; int gSpeaks; int gLooks; int gOnFive;
void Title() { NewGame(); }

string Where(void* c) {
  int x; int y; int h;
  x = -1; y = -1; h = -1;
  GetCharaPos(c, &x, &y, &h);
  return FormInt("%d,", x) + FormInt("%d,", y) + FormInt("%d,", h) + FormInt("%d", GetCharaDir(c));
}

void Mark(void* c, int colour) {
  int x; int y; int h;
  GetCharaPos(c, &x, &y, &h);
  FillRect(-1, x * 20, y * 20, 20, 20, colour);
}

mapfunc A() {
  void* hero; void* companion; int i;
  hero = CreateChara(1, 1);
  companion = CreateChara(2, 1);
  gStranger = CreateChara(2, 1);
  RegisterChara(1, hero);
  RegisterChara(2, companion);
  RegisterParty(1, "P");
  SetCharaParty(hero, 1);
  SetCharaParty(companion, 1);
  SetCharaGroup(hero, 1);
  SetCurrentChara(hero);
  SetTransit(2, 2, 1, 2);
  PutPlayer();
  PutChara(gStranger, 6, 2, -1, 3);
  for (i = 1; i <= 40; i++) {
    PeekAllMessage();
    if (SpeakChara(gStranger, 1)) { gSpoke = i; gSpeaks++; }
    if (Investigate(6, 2, -1, -1)) { gLooked = i; gLooks++; }
    NormalProcess(1);
  }
  gOnFive = CheckPos2(5, 2);
  FillRect(-1, 0, 0, 640, 480, 0);
  Mark(gStranger, 0x0000FF);
  Mark(companion, 0x00FF00);
  Mark(hero, 0xFF0000);
  SaveBitmap(-1, "moves.bmp");
  SetUniqueParam(hero, 0, 1);
  SetTransit(1, 1, 1, 3);
  SetMap("B.map");
  ExitMapFunc();
}

mapfunc B() {
  string text;
  text = "A hero " + Where(GetRegistChara(1)) + " companion " + Where(GetRegistChara(2));
  text = text + FormInt(" spoke %d", gSpoke) + FormInt("/%d", gSpeaks) + FormInt(" looked %d", gLooked);
  text = text + FormInt("/%d", gLooks) + FormInt(" on5 %d", gOnFive);
  PutPlayer();
  text = text + "\nB hero " + Where(GetRegistChara(1)) + " companion " + Where(GetRegistChara(2));
  text = text + FormInt(" current %d", GetCurrentChara() == GetRegistChara(1));
  text = text + FormInt(" stranger %d", GetCharaLevel(gStranger));
  text = text + FormInt(" cell %d", GetUniqueParam(GetRegistChara(1), 0));
  SysDialog(text);
  ForceShutDown();
}
)";

// Makes the smallest form: a single frame, put in the first slot only.
CCharaForm* FormOfHeight(int height) {
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = height;
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  return form;
}

// Builds one record and hangs next behind it. The inner call in WriteWalkScenario runs first, so
// the hero becomes the head of a chain of two.
CCharaData* Walker(int id, const char* name, CCharaData* next = nullptr) {
  auto* data = new CCharaData();
  data->SetId(id);
  data->SetName(name);
  data->m_LevelLimit = 5;
  data->m_BagCapacity = 10;
  // Clears the whole set first; the life and speed set below would be lost if this came after
  // them.
  for (CGrowthParam& curve : data->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  data->m_Growth[2] = CGrowthParam(50, 50, 1.0f);  // life
  data->m_Growth[8] = CGrowthParam(5, 5, 1.0f);    // speed
  // Standing characters: the walk is the player's alone, nobody follows.
  data->m_Behaviour = 5;
  data->m_Forms.Set(FormOfHeight(3));
  data->SetNext(next);
  return data;
}

// Writes a square map whose name is also the name of its script function. With step set, the cell
// at (4, 2) is 2 thick instead of 1, which puts a rise in the hero's path from (2, 2) to (5, 2).
void WriteMap(const std::filesystem::path& path, const char* function, int size, CSurfaceData* ground, bool step) {
  MapHeader map;
  map.name = function;
  map.mapFunction = function;
  map.width = map.height = size;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) columns.push_back(new CMapCell(x, y, 0, step && x == 4 && y == 2 ? 2 : 1, ground, 4));
  }
  Bytes bytes;
  EXPECT_TRUE(BuildMapPayload(map, columns, bytes));
  // The payload has been built, so the cells are no longer needed. The ground they point to is not
  // deleted here, because both maps and the tables use it.
  for (CMapCell* c : columns) delete c;
  EXPECT_TRUE(WriteMapFile(path.string(), bytes));
}

// Returns the folder with a closing slash, ready for file names to be appended.
std::string WriteWalkScenario(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "Walk";
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  ScenarioHeader header = ScenarioHeader::Blank();
  header.title = "Walk";
  header.caption = "Walk";
  header.startMap = "A.map";
  header.titleFunction = "Title";
  header.saveSlots = 3;
  ScenarioTables tables;
  // The companion and the stranger are both created from record 2; only the hero uses record 1.
  tables.Set(ScenarioTable::Charas, Walker(1, "Hero", Walker(2, "Other")));
  auto* ground = new CSurfaceData();
  ground->SetId(1);
  ground->SetName("ground");
  ground->m_MinThickness = 1;
  // Has to reach 2 for the raised cell on map A.
  ground->m_MaxThickness = 2;
  ground->m_ChipsPerVariant = 2;
  // One entry for each of the two chips per variant.
  ground->m_ChipX = {0, 0};
  ground->m_ChipY = {0, 0};
  tables.Set(ScenarioTable::Surfaces, ground);
  auto* faction = new CGroupData();
  faction->SetId(1);
  faction->SetName("F");
  tables.Set(ScenarioTable::Groups, faction);
  Bytes payload;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));
  // Map A needs room for the stranger at x = 6; map B only for the arrival at (1, 1).
  WriteMap(root / "MAP" / "A.map", "A", 10, ground, true);
  WriteMap(root / "MAP" / "B.map", "B", 5, ground, false);
  TempDir sources;
  // The unnamed stream closes at the end of this statement, before the archive writer reads the
  // folder.
  std::ofstream(sources.File("Main.c")) << kWalkScript;
  EXPECT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Walk",
                                           (root / "DATA" / "Script.dat").string()));
  return root.string() + "/";
}

class MapWalkEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    SetFontMaker({});
    AppTest::TearDown();
  }
};

TEST_F(MapWalkEndToEndTest, APartyWalksTalksAndChangesMaps) {
  const std::string folder = WriteWalkScenario(dir_);
  // Taken after the scenario is written and before the run, so that the difference is what the
  // player itself has written.
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  // Counted from map A's first poll: right held from poll 1 to 24, Z
  // pressed at poll 30.
  int poll = 0, mapPoll = -1;
  // Keeps the poll count of the first call only, so map B does not restart the key times.
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "ClearUseEvents" && mapPoll < 0) mapPoll = poll;
  };
  SetInputFeeder([&](int) {
    ++poll;
    // Until play has begun and a window exists, polls are counted but no key is sent.
    if (mapPoll < 0 || !g_MainWindow) return;
    const int offset = poll - mapPoll;
    const auto send = &SendKeyToGame;
    // Held longer than the three tiles need, so it is the stranger on (6, 2) that stops the hero
    // at (5, 2), not the release.
    if (offset == 1) send(SDL_SCANCODE_RIGHT, true);
    if (offset == 25) send(SDL_SCANCODE_RIGHT, false);
    // Pressed after the walk has ended, with the hero facing the stranger. The script notes the
    // turn of its loop, and one press must count once.
    if (offset == 30) send(SDL_SCANCODE_Z, true);
    if (offset == 31) send(SDL_SCANCODE_Z, false);
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  // Must stop the test when there is no box, because the next check reads the first one.
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  // Each group of four is x, y, height and direction. The hero is back at height 1 after the
  // raised cell. Map B reads the "A" positions before PutPlayer, so they are still those of map A;
  // afterwards both stand at (1, 1) with direction 3. "30/1" is the last turn and the number of
  // hits. The old stranger handle gives level 0, while the value set on the hero comes through as
  // 1.
  EXPECT_EQ(Boxes().Texts()[0],
            "A hero 5,2,1,2 companion 2,2,1,2 spoke 30/1 looked 30/1 on5 1\n"
            "B hero 1,1,1,3 companion 1,1,1,3 current 1 stranger 0 cell 1");
  // The top-down picture of the three positions.
  CDib expected(640, 480), moves;
  // Mark draws 20 pixels per tile, so tile (6, 2) becomes (120, 40). The black ground matches the
  // script's own clearing of the screen.
  expected.FillRect(0, 0, 640, 480, 0);
  expected.FillRect(120, 40, 20, 20, 0x0000FF);  // the stranger on (6, 2)
  expected.FillRect(40, 40, 20, 20, 0x00FF00);   // the companion on (2, 2)
  expected.FillRect(100, 40, 20, 20, 0xFF0000);  // the hero on (5, 2)
  ASSERT_TRUE(moves.LoadFile((folder + "moves.bmp").c_str()));
  // Compares whole pictures, so a square in a wrong place or a leftover of the play screen fails
  // too.
  EXPECT_EQ(PictureChecksumOf(moves), PictureChecksumOf(expected));
  // The new game's 15-frame fade and the 40 frames of A in one run, then
  // the fade of ForceShutDown.
  std::vector<std::string> flips;
  // Keeps only flips and boxes, in order. The box text is cut down to one word because it has been
  // checked above.
  for (const std::string& t : trace_) {
    if (t.rfind("flips:", 0) == 0) flips.push_back(t);
    if (t.rfind("box:", 0) == 0) flips.push_back("box");
  }
  EXPECT_EQ(flips, (std::vector<std::string>{"flips:1", "flips:55", "box", "flips:15"}))
      << ::testing::PrintToString(trace_);
  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  // The script has program-wide variables, which the shutdown keeps.
  after.push_back("Global.ls");
  after.push_back("moves.bmp");
  // The list is compared in order, so the added names have to be sorted in.
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
