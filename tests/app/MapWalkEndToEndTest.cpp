// The whole player with characters on maps: the title starts a new game;
// map A makes a party of two and a stranger, the player walks the hero
// against the stranger and talks to it; map B puts the party down again and
// reports everything in one message box before the program ends.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "AppRig.h"
#include "ScriptedScenario.h"
#include "foundation/graphics/Dib.h"
#include "scenario/CharaData.h"
#include "scenario/SmallRecords.h"

namespace {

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

CCharaForm* FormOfHeight(int height) {
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = height;
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  return form;
}

CCharaData* Walker(int id, const char* name, CCharaData* next = nullptr) {
  auto* data = new CCharaData();
  data->SetId(id);
  data->SetName(name);
  data->m_LevelLimit = 5;
  data->m_BagCapacity = 10;
  for (CGrowthParam& curve : data->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  data->m_Growth[2] = CGrowthParam(50, 50, 1.0f);  // life
  data->m_Growth[8] = CGrowthParam(5, 5, 1.0f);    // speed
  // Standing characters: the walk is the player's alone, nobody follows.
  data->m_Behaviour = 5;
  data->m_Forms.Set(FormOfHeight(3));
  data->SetNext(next);
  return data;
}

std::string WriteWalkScenario(const TempDir& dir) {
  ScenarioTables tables;
  tables.Set(ScenarioTable::Charas, Walker(1, "Hero", Walker(2, "Other")));
  CSurfaceData* ground = GrassSurface();
  ground->SetName("ground");
  ground->m_MaxThickness = 2;
  ground->m_ChipsPerVariant = 2;
  ground->m_ChipX = {0, 0};
  ground->m_ChipY = {0, 0};
  tables.Set(ScenarioTable::Surfaces, ground);
  auto* faction = new CGroupData();
  faction->SetId(1);
  faction->SetName("F");
  tables.Set(ScenarioTable::Groups, faction);
  // Map A has a step up on (4, 2).
  auto cellsOfA = [ground](int x, int y) { return new CMapCell(x, y, 0, x == 4 && y == 2 ? 2 : 1, ground, 4); };
  return WriteScriptedScenario(dir.Path() / "Walk", ScriptedHeader("Walk", "A.map"), tables,
                               {{"A", "A", 10, 10, cellsOfA}, {"B", "B", 5, 5, FlatCells(ground)}}, kWalkScript);
}

class MapWalkEndToEndTest : public AppTest {};

TEST_F(MapWalkEndToEndTest, APartyWalksTalksAndChangesMaps) {
  const std::string folder = WriteWalkScenario(dir_);
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  // Counted from map A's first poll: right held from poll 1 to 24, Z
  // pressed at poll 30.
  FeedKeysFromMapStart({{1, SDL_SCANCODE_RIGHT, true},
                        {25, SDL_SCANCODE_RIGHT, false},
                        {30, SDL_SCANCODE_Z, true},
                        {31, SDL_SCANCODE_Z, false}});

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  EXPECT_EQ(Boxes().Texts()[0],
            "A hero 5,2,1,2 companion 2,2,1,2 spoke 30/1 looked 30/1 on5 1\n"
            "B hero 1,1,1,3 companion 1,1,1,3 current 1 stranger 0 cell 1");
  // The top-down picture of the three positions.
  CDib expected(640, 480), moves;
  expected.FillRect(0, 0, 640, 480, 0);
  expected.FillRect(120, 40, 20, 20, 0x0000FF);  // the stranger on (6, 2)
  expected.FillRect(40, 40, 20, 20, 0x00FF00);   // the companion on (2, 2)
  expected.FillRect(100, 40, 20, 20, 0xFF0000);  // the hero on (5, 2)
  ASSERT_TRUE(moves.LoadFile((folder + "moves.bmp").c_str()));
  EXPECT_EQ(PictureChecksumOf(moves), PictureChecksumOf(expected));
  // The new game's 15-frame fade and the 40 frames of A in one run, then
  // the fade of ForceShutDown.
  EXPECT_EQ(FlipRuns(true), (std::vector<std::string>{"flips:1", "flips:55", "box", "flips:15"}))
      << ::testing::PrintToString(trace_);
  // The script has program-wide variables, which the shutdown keeps.
  EXPECT_EQ(ListFiles(folder), ListWithFiles(before, {"Config.dat", "Global.ls", "moves.bmp"}));
}

}  // namespace
