// The system menu driven by the player: its window, the settings dialog and
// the load menu opened one tile further and coming back to it, a load and
// the way back to the title leaving by their exceptions, and quitting
// through the main window's close, which runs the shutdown.

#include <cstdio>

#include "foundation/core/FlowExceptions.h"
#include "game/kit/DataDir.h"
#include "game/saves/Config.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/ui/MenuRig.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/SystemMenu.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"

namespace {

enum Entry { kOptions, kLoad, kTitle, kQuit };

class SystemMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = "Title";
    header.saveSlots = 1;
    header.terms[7] = "System";
    header.terms[8] = "Back";
    header.terms[68] = "Load";
    header.terms[70] = "Title";
    header.terms[71] = "Quit";
    header.terms[72] = "Options";
    ASSERT_TRUE(records_.Open(dir_, header));
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
    g_SystemMenuPos = 0;
    g_OptionPage = 0;
    g_LastSaveSlot = 0;
    onFlip_ = [this](const CDib&) { flipPolls_.push_back(LastPoll()); };
  }
  void TearDown() override {
    SetGameResetEntry({});
    g_SystemMenuPos = 0;
    ClearItemBoxes();
    ClearCommonShortcuts();
    CloseWorldScenario();
    MenuTest::TearDown();
  }
  static std::string Place(const Shown& s) {
    return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) +
           " style " + std::to_string(s.style);
  }

  TempDir dir_;
  CWorldRecords records_;
  std::vector<int> flipPolls_;
};

TEST_F(SystemMenuTest, OptionsAndLoadOpenOneTileFurtherAndComeBack) {
  Then({kZ});         // options
  Then({kX});
  Then({kDown, kZ});  // load
  Then({kX});
  Then({kX});
  RunSystemMenu(3, 4);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(Place(shown[0]), "3,4 10x10 style 1");
  EXPECT_EQ(shown[0].lines,
            "0/0/0:{000000}System\n"
            "1/2/0:{000000}Options\n"
            "1/2/0:{000000}Load\n"
            "1/2/0:{000000}Title\n"
            "1/2/0:{000000}Quit\n"
            "1/2/0:{000000}Back\n");
  EXPECT_EQ(Place(shown[1]), "4,5 10x10 style 1");
  EXPECT_EQ(shown[1].lines.substr(0, 21), "0/0/0:{000000}Options");
  EXPECT_EQ(Place(shown[2]), "3,4 10x10 style 1");
  EXPECT_EQ(Place(shown[3]), "4,5 15x20 style 3");
  EXPECT_EQ(shown[3].lines.substr(0, 18), "0/0/0:{000000}Load");
  EXPECT_EQ(Place(shown[4]), "3,4 10x10 style 1");
  EXPECT_EQ(g_SystemMenuPos, kLoad);
}

TEST_F(SystemMenuTest, TheMenuStartsOnTheLastEntryAndTheTitleEntryGoesBackToTheTitle) {
  g_SystemMenuPos = kTitle;
  Then({kZ});
  EXPECT_THROW(RunSystemMenu(0, 0), CInitHandler);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SystemMenuTest, ALoadLeavesByTheLoadException) {
  ASSERT_TRUE(WriteSaveSlot(0));
  int resets = 0;
  SetGameResetEntry([&] { ++resets; });
  g_SystemMenuPos = kLoad;
  Then({kZ});
  Then({kZ});  // slot 0
  Then({kZ});  // load
  EXPECT_THROW(RunSystemMenu(0, 0), CLoadHandler);
  EXPECT_EQ(resets, 1);
}

// Quitting fades out over 15 frames and closes the main window, whose
// shutdown ends the program with code 0.
TEST_F(SystemMenuTest, QuitFadesOutAndRunsTheShutdown) {
  g_SystemMenuPos = kQuit;
  Then({kZ});
  int code = -1;
  try {
    RunSystemMenu(0, 0);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shutdowns_, 1);
  ASSERT_EQ(shown.size(), 1u);
  const int press = shown[0].poll + 4;
  int fadeFrames = 0;
  for (int poll : flipPolls_) fadeFrames += poll > press ? 1 : 0;
  EXPECT_EQ(fadeFrames, 15);
  EXPECT_EQ(flips_.back().checksum, PictureChecksum(CDib(kScreenWidth, kScreenHeight)));
}

}  // namespace
