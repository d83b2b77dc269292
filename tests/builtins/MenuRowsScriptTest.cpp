// The rows that open the load menu and the settings dialog from a script:
// the first window at the script's tile, a cancel that returns to the
// script, and a load three calls deep that leaves every script frame by the
// load exception with the saved variables back.

#include <cstdio>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "foundation/core/FlowExceptions.h"
#include "game/kit/DataDir.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/ui/MenuRig.h"
#include "game/ui/OptionMenu.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"

namespace {

constexpr char kMenuRowsScript[] = R"(
localsave int counter = 0;
int seen;
void Load() { LoadMenu(2, 3); seen = 1; }
void Options() { OptionMenu(2, 3); seen = 2; }
void Set(int n) { counter = n; }
void Seven() { Set(7); }
void Three() { Set(3); }
void Inner() { LoadMenu(2, 3); seen = 99; }
void Middle() { Inner(); seen = 98; }
void Deep() { Middle(); seen = 97; }
void Look() { seen = counter; }
)";

class MenuRowsScriptTest : public MenuTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = "Title";
    header.saveSlots = 2;
    header.terms[8] = "Back";
    ASSERT_TRUE(records_.Open(dir_, header));
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
    g_LastSaveSlot = 0;
    g_OptionPage = 0;
    program_.Compile(kMenuRowsScript);
    ASSERT_EQ(program_.TakeLog(), "");
  }
  void TearDown() override {
    SetGameResetEntry({});
    g_LastSaveSlot = 0;
    ClearItemBoxes();
    ClearCommonShortcuts();
    ClearGroups();
    CloseWorldScenario();
    MenuTest::TearDown();
  }

  TempDir dir_;
  CWorldRecords records_;
  CCompiledProgram program_;
};

TEST_F(MenuRowsScriptTest, BothMenusOpenAtTheScriptsTileAndCancelReturns) {
  Then({kX});
  ASSERT_TRUE(program_.Run("Load"));
  Then({kX});
  ASSERT_TRUE(program_.Run("Options"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].x, 2);
  EXPECT_EQ(shown[0].y, 3);
  EXPECT_EQ(shown[0].w, 15);
  EXPECT_EQ(shown[1].x, 2);
  EXPECT_EQ(shown[1].y, 3);
  EXPECT_EQ(shown[1].w, 10);
  EXPECT_EQ(program_.Int("seen"), 2);
}

// The reset frees the variables and the call frames under the running
// script, as the game's does; the load exception then passes the frames
// without touching them, and the next run finds the saved value.
TEST_F(MenuRowsScriptTest, ALoadThreeCallsDeepLeavesByTheLoadException) {
  ASSERT_TRUE(program_.Run("Seven"));
  ASSERT_TRUE(WriteSaveSlot(0));
  ASSERT_TRUE(program_.Run("Three"));
  int resets = 0;
  SetGameResetEntry([&] {
    ++resets;
    program_.Script()->FreeVariables();
    DeleteCurrentCallFrame();
    program_.Script()->InitVariables();
  });
  Then({kZ});  // slot 0
  Then({kZ});  // load
  EXPECT_THROW(program_.Run("Deep"), CLoadHandler);
  EXPECT_EQ(resets, 1);
  DeleteCurrentCallFrame();  // as the game-flow loop does before the next run
  ASSERT_TRUE(program_.Run("Look"));
  EXPECT_EQ(program_.Int("seen"), 7);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
