// Scripts place, register, group and query characters and edit map columns
// through the built-ins: the edge cases of the rows, and the answers while
// no map is loaded.

#include <string>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "foundation/core/Random.h"
#include "game/world/Chara.h"
#include "game/world/CharaCommand.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "support/HeadlessRig.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

namespace {

// The script functions share the array r without overlapping: Rows fills 0 to 25, NoMap 29 and 36
// to 39, Positions 30 to 34 and Place 35. One test can therefore run several functions and read
// each one's answers afterwards. A new row needs a free index below 40.
constexpr char kWorldScript[] = R"(
void* none; void* a; void* b; void* c; int r[40]; int x; int y; int h; int s[4]; int m;

void Make() { a = CreateChara(1, 1); b = CreateChara(1, 1); c = CreateChara(1, 1); }
void Rows() {
  r[0] = RegisterChara(1, a);
  r[1] = RegisterChara(1, b);
  r[2] = SetCurrentChara(b);
  SetCharaParty(b, 1);
  r[3] = RegisterParty(1, "P");
  r[4] = RegisterParty(1, "Q");
  SetCharaParty(a, 1);
  r[5] = SetCurrentChara(a);
  r[6] = PutChara(a, 3, 4, -1, 1);
  SetTransit(-1, -1, -1, -1);
  r[7] = PutPlayer();
  r[8] = CheckRect2(5, 5, 2, 2);
  r[9] = CheckPos2(3, 4);
  r[10] = SetGroupRelation(1, 2, 3, 0);
  r[11] = SetGroupRelation(1, 2, 0, 0);
  x = 77; y = 77; h = 77;
  GetCharaPos(a, &x, 0, &h);
  s[0] = 55; s[1] = 55; s[2] = 55; s[3] = 55;
  r[12] = GetSurface(50, 50, 0, &s[0], &s[1], &s[2], &s[3]);
  r[13] = s[0];
  r[14] = PushCharaAnim(a, -1, 0, 1);
  r[15] = PushCharaAnim(a, -1, 10, 1);
  r[16] = PushCharaAnim(a, 0, 0, 2);
  r[17] = PushCharaAnim(a, 0, 5, 3);
  r[18] = PushCharaAnim(a, 4, 1, 1);
  r[19] = PushCharaAnim(a, 0, -1, 1);
  r[20] = PutRandomChara(1, 2, 1, 1, 3, 3);
  r[21] = GetCharaDir(a);
  r[22] = GetRegistChara(1) == a;
  r[23] = GetMapChara(3, 4, -1, &m) == a;
  r[24] = m;
  r[25] = GetSurface(3, 4, -1, &s[0], &s[1], &s[2], &s[3]);
  SetCharaGroup(b, 0);
  SetCharaGroup(b, 9);
}
void Positions() {
  r[30] = CheckPos2(3, 4); r[31] = CheckPos3(3, 4, 1); r[32] = CheckRect2(5, 5, 2, 2);
  r[33] = CheckRect3(0, 0, 0, 9, 9, 9); r[34] = Investigate(3, 3, -1, -1);
}
void Place() { r[35] = PutPlayer(); }
void NoMap() {
  r[36] = PutChara(a, 1, 1, -1, 0); r[37] = PutRandomChara(1, 0, 1, 1, 2, 2);
  r[38] = GetSurface(0, 0, -1, &s[0], &s[1], &s[2], &s[3]); r[39] = SetSurface(0, 0, 1, 0, 1, 4, 1);
  r[29] = GetMapChara(0, 0, -1, &m) == none;
}
)";

// Each test starts with a 10 x 10 map of standable ground, groups 1 and 2, and three characters
// that exist but are neither registered, placed nor in a party.
class WorldScriptTest : public HeadlessTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    records.Add<CGroupData>(ScenarioTable::Groups, 1, "F1");
    records.Add<CGroupData>(ScenarioTable::Groups, 2, "F2");
    // The templates, surface and groups are added before Open, and the groups and map are built
    // after it from the records that Rec looks up by id.
    ASSERT_TRUE(records.Open(dir));
    for (int id : {1, 2}) AddGroup(id, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, id)));
    g_Map = new CMap();
    auto* ground = Rec<CSurfaceData>(ScenarioTable::Surfaces, 1);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) g_Map->SetSurface(x, y, ground, 0, 1, 4, 1);
    }
    program_.Compile(kWorldScript);
    ASSERT_EQ(program_.TakeLog(), "");
    ASSERT_TRUE(program_.Run("Make"));
  }
  void TearDown() override {
    // The world goes before the scenario, because its groups and map were built from pointers to
    // scenario records.
    TearDownWorld();
    g_Arrival = CArrival();
    CloseWorldScenario();
    HeadlessTest::TearDown();
  }
  // A script int takes 4 bytes, so r[13] is read 52 bytes past the start of r.
  int At(int i) { return ReadScript<std::int32_t>(program_.VariableCell("r") + 4 * i); }
  int Int(const char* name) { return ReadScript<std::int32_t>(program_.VariableCell(name)); }
  // Goes through the handle stored in the script variable, so a character that has ended gives
  // null and not a stale pointer.
  CChara* C(const char* name) { return FindCharaByHandle(ReadScript<ScriptAddr>(program_.VariableCell(name))); }

  TempDir dir;
  CWorldRecords records;
  CCompiledProgram program_;
};

TEST_F(WorldScriptTest, TheRowsHandleTheirEdgeCases) {
  // PutRandomChara draws how many characters it places; the seed makes that repeatable.
  SeedRandom(3);
  ASSERT_TRUE(program_.Run("Rows"));
  // Refusals by index: 1 is a key already in use, 2 an unregistered character made current, 4 a
  // party id already in use, 10 a relation of 3, 12 a cell off the map. Index 13 shows that the
  // refused GetSurface left its output at 55. Index 8 succeeds with its corners given high to low:
  // (3, 4) lies within (5, 5) to (2, 2). Of the animation rows, only 15 and 16 are accepted.
  const int expected[] = {1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 55, 0, 1, 1, 0, 0, 0};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(At(i), expected[i]) << "r[" << i << "]";
  EXPECT_FALSE(C("b")->IsRegistered());
  // b was put in party 1 before that party was registered and while b itself had no key, so it has
  // no party. a joined after both were done.
  EXPECT_EQ(C("b")->GetParty(), nullptr);
  EXPECT_EQ(C("a")->GetParty(), FindParty(1));
  EXPECT_EQ(FindGroup(1)->GetRelation(FindGroup(2)), 0);
  EXPECT_EQ(FindGroup(2)->GetRelation(FindGroup(1)), 1);  // one direction only
  EXPECT_EQ(Int("x"), 3);
  // The script passed 0 as the address for y, so that output is skipped and 77 stays, while x and
  // h are still written.
  EXPECT_EQ(Int("y"), 77);
  EXPECT_EQ(Int("h"), 1);
  // PushCharaAnim queued the two valid commands.
  EXPECT_EQ(CListNode::Count(static_cast<CListNode*>(C("a")->GetCommands())), 2);
  EXPECT_GE(At(20), 0);
  EXPECT_LE(At(20), 3);
  // The 1 is a; b and c were not placed, so the rest come from PutRandomChara.
  EXPECT_EQ(CListNode::Count(g_MapCharas), 1 + At(20));
  EXPECT_EQ(At(21), 1);  // PutChara's direction
  EXPECT_EQ(At(22), 1);
  EXPECT_EQ(At(23), 1);
  EXPECT_EQ(At(24), 1);
  EXPECT_EQ(At(25), 1);
  // Neither group 0 nor the unknown group 9 leaves b in a group.
  EXPECT_EQ(C("b")->GetGroup(), nullptr);
  // The randomly placed characters are the map's only: a map change ends them.
  std::vector<std::uint32_t> strangers;
  // Handles are collected instead of pointers, since the characters themselves are gone after
  // ClearMapCharas.
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (!e->GetChara()->IsRegistered()) strangers.push_back(e->GetChara()->GetHandle());
  }
  ClearMapCharas();
  for (std::uint32_t h : strangers) EXPECT_EQ(FindCharaByHandle(h), nullptr);
  // a was on the map too, but its registration under key 1 keeps it alive.
  EXPECT_NE(C("a"), nullptr);
}

TEST_F(WorldScriptTest, PositionTestsNeedAControlledCharacterAndAnAllDeadPartyIsPlacedNowhere) {
  // Nobody is controlled yet, so even the rectangle over the whole map answers 0. Rows then makes
  // a current and places it at (3, 4), and the same position tests answer 1.
  ASSERT_TRUE(program_.Run("Positions"));
  for (int i = 30; i <= 34; ++i) EXPECT_EQ(At(i), 0) << i;
  ASSERT_TRUE(program_.Run("Rows"));
  ASSERT_TRUE(program_.Run("Positions"));
  for (int i = 30; i <= 33; ++i) EXPECT_EQ(At(i), 1) << i;
  ClearMapCharas();
  // a is the only member of party 1, so zero life here makes the whole party dead.
  C("a")->Status(kLife) = 0;
  // Moving the camera away first shows that PutPlayer sets it: it returns to (3, 4), where a
  // stood, although no character is put on a cell.
  g_CameraCellX = g_CameraCellY = 0;
  ASSERT_TRUE(program_.Run("Place"));
  EXPECT_EQ(At(35), 1);
  EXPECT_FALSE(C("a")->IsOnCell());
  EXPECT_EQ(std::make_pair(g_CameraCellX, g_CameraCellY), std::make_pair(3, 4));
}

TEST_F(WorldScriptTest, WithoutAMapEveryMapRowAnswersAsOnAnEmptyMap) {
  delete g_Map;
  // The pointer is cleared as well, so that the built-ins find no map instead of a deleted one.
  g_Map = nullptr;
  const int live = CountLiveCharas();
  ASSERT_TRUE(program_.Run("NoMap"));
  for (int i = 36; i <= 39; ++i) EXPECT_EQ(At(i), 0) << i;
  // This row compares the returned handle with none, so 1 means that no character was found.
  EXPECT_EQ(At(29), 1);
  // PutRandomChara must not leave behind characters it could not place.
  EXPECT_EQ(CountLiveCharas(), live);
}

}  // namespace
