// The built-in ShowMiniStatus draws the small status window the play step
// draws: over the same screen, the same picture.

#include <string>
#include <vector>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/kit/WindowRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/StatusWindow.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

namespace {

// Compares two ways of drawing the same window by the checksum of the whole screen. SetUp writes
// and opens a small scenario, lays an 8 by 8 map of one standable surface and runs Make, which
// puts two characters into one party and takes the first as the current one. The test then runs
// Step, closes the window and runs Mini. Window, map and screen are globals, so the order of these
// runs matters and TearDown has to undo them.
constexpr char kStatusWindowScript[] = R"(
void* a; void* b;
void Make() {
  a = CreateChara(1, 1); b = CreateChara(1, 1);
  RegisterChara(1, a); RegisterChara(2, b);
  RegisterParty(1, "P");
  SetCharaParty(a, 1); SetCharaParty(b, 1);
  PutChara(a, 2, 2, -1, 0); PutChara(b, 4, 4, -1, 0);
  SetCurrentChara(a);
}
void Step() { PeekAllMessage(); NormalProcess(1); }
void Mini() { ShowMiniStatus(); }
)";

class StatusWindowScriptTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    ASSERT_TRUE(records.Open(dir));
    g_Map = new CMap();
    auto* ground = Rec<CSurfaceData>(ScenarioTable::Surfaces, 1);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) g_Map->SetSurface(x, y, ground, 0, 1, 4, 1);
    }
    g_StatusWindow.Init(0, 0, 1, 1, 0);
    program_.Compile(kStatusWindowScript);
    ASSERT_EQ(program_.TakeLog(), "");
    // Make comes last because it creates characters from the opened records and puts them on the
    // map's cells.
    ASSERT_TRUE(program_.Run("Make"));
  }
  void TearDown() override {
    g_StatusWindow.Init(0, 0, 1, 1, 0);
    TearDownWorld();
    ClearArrivalAndView();
    CloseWorldScenario();
    WindowTest::TearDown();
  }

  TempDir dir;
  CWorldRecords records;
  CCompiledProgram program_;
};

TEST_F(StatusWindowScriptTest, TheBuiltInShowsThePlayStepsPicture) {
  ASSERT_TRUE(program_.Run("Step"));
  EXPECT_EQ(g_StatusWindow.GetY(), 22);  // a party of two
  const std::uint64_t played = PictureChecksum(*g_Screen);
  // The screen as it was under the window, then the built-in's window.
  g_StatusWindow.Close();
  // Shows that Close changed the screen; without this the last check would hold even if
  // ShowMiniStatus drew nothing.
  EXPECT_NE(PictureChecksum(*g_Screen), played);
  ASSERT_TRUE(program_.Run("Mini"));
  EXPECT_EQ(PictureChecksum(*g_Screen), played);
}

}  // namespace
