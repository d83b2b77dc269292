// The game-state reset's order and its dropped flow exceptions, and the
// shutdown's order, its tolerance of what is missing and its single run.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "AppRig.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/ShutdownEntry.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/GlobalData.h"
#include "game/world/NextMap.h"

namespace {

// Keeps world calls and script variable calls in one list, so a test can check how the two kinds
// interleave and not just the order within each.
class ResetTest : public AppTest {
 protected:
  // Records every world call and the script binding's variable calls.
  void RecordEverything() {
    worldHook_ = [this](const char* name) { calls_.push_back(name); };
    // Starts from the binding already in place and replaces three entries, so the others keep
    // working during the run.
    CScriptBinding binding = ScriptBinding();
    binding.initVariables = [this] { calls_.push_back("InitVariables"); };
    binding.freeVariables = [this] { calls_.push_back("FreeVariables"); };
    binding.destroy = [this] { calls_.push_back("DestroyScripts"); };
    SetScriptBinding(binding);
  }
  std::vector<std::string> calls_;
};

// The first run of the title throws CInitHandler, which sends the program through the reset again;
// the second returns and the shutdown follows. FreeVariables must appear in the second reset only,
// as the first has no variables to free yet.
TEST_F(ResetTest, TheResetRunsItsStepsInOrderAndFreesVariablesOnlyAfterTheFirst) {
  FixtureScenario scenario;
  scenario.groupIds = {1, 3, 7};
  std::string folder = WriteFixture(dir_, scenario);
  RecordEverything();
  functions_["Title"] = [this] {
    // The count already includes the run in progress, so 1 means the first.
    if (runs_["Title"] == 1) throw CInitHandler{};
  };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  // The part both resets share, with one AddGroup for each group id in the scenario's order. The
  // variable calls differ between the two, so they are added separately.
  const std::vector<std::string> reset = {"ClearMapCharas", "ClearItemBoxes", "ClearRegisteredCharas",
                                          "ClearParties", "ClearGroups", "AddGroup:1", "AddGroup:3", "AddGroup:7",
                                          "ClearArrivalAndView"};
  std::vector<std::string> expected = {"CreateLightCircles"};
  expected.insert(expected.end(), reset.begin(), reset.end());
  expected.insert(expected.end(), {"InitVariables", "LoadGlobalData", "ClearCommonShortcuts"});
  expected.insert(expected.end(), reset.begin(), reset.end());
  expected.insert(expected.end(), {"FreeVariables", "InitVariables", "LoadGlobalData", "ClearCommonShortcuts"});
  // Then the shutdown.
  expected.insert(expected.end(), {"SaveGlobalData", "ClearParticles", "ClearStreaks", "ClearPopupTexts",
                                   "DestroyScripts", "DeleteItemBoxes", "ClearMapCharas", "ClearRegisteredCharas",
                                   "ClearParties", "DeleteWorldObjects", "DeleteLiveCharas"});
  EXPECT_EQ(calls_, expected);
}

TEST_F(ResetTest, FlowExceptionsThrownInsideTheResetAreDroppedAndTheResetGoesOn) {
  std::string folder = WriteFixture(dir_, FixtureScenario{});
  const std::function<void()> throwers[] = {[] { throw CInitHandler{}; }, [] { throw CNewHandler{}; },
                                            [] { throw CLoadHandler{}; }, [] { throw CExitHandler{}; }};
  for (const auto& thrower : throwers) {
    RecordEverything();
    // Replaces the hook RecordEverything just set. The name is recorded before the throw, so the
    // failing step itself still shows in the list.
    worldHook_ = [this, &thrower](const char* name) {
      calls_.push_back(name);
      if (std::string(name) == "LoadGlobalData") thrower();
    };
    CScriptBinding binding = ScriptBinding();
    binding.initVariables = [this, &thrower] {
      calls_.push_back("InitVariables");
      thrower();
    };
    SetScriptBinding(binding);
    functions_["Title"] = [] {};
    EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
    // Both throwing steps were followed by the rest of the reset, then the title ran.
    auto at = std::find(calls_.begin(), calls_.end(), "LoadGlobalData");
    ASSERT_NE(at, calls_.end());
    EXPECT_EQ(*(at - 1), "InitVariables");
    EXPECT_EQ(*(at + 1), "ClearCommonShortcuts");
    // A single run shows that the exception neither restarted the program nor ended it before the
    // title.
    EXPECT_EQ(runs_["Title"], 1);
    // Without this, the search for LoadGlobalData in the next round would stop at an entry of the
    // previous exception. TearDown and SetUp then give each exception a fresh program, and the
    // last SetUp is matched by the fixture's own TearDown.
    calls_.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(ResetTest, TheResetPutsTheScriptWindowAtTile9_23With20By5TilesTranslucentWithArrows) {
  std::string folder = WriteFixture(dir_, FixtureScenario{});
  // What a script's window settings left behind.
  g_ScriptWindow.Init(1, 2, 3, 4, 0);
  // No expected value is -1, so a title that never ran fails the checks.
  int x = -1, y = -1, w = -1, h = -1, style = -1;
  functions_["Title"] = [&] {
    // Read inside the title, which runs after the reset and before the shutdown.
    x = g_ScriptWindow.GetX();
    y = g_ScriptWindow.GetY();
    w = g_ScriptWindow.GetWidth();
    h = g_ScriptWindow.GetHeight();
    style = g_ScriptWindow.GetStyle();
    CloseMainWindow();
  };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 23);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(style, kWindowTranslucent | kWindowArrows);
}

TEST_F(ResetTest, AMapLoadPutsTheFrameRateBackToThePlayRateOfTheSettings) {
  std::string folder = WriteFixture(dir_, FixtureScenario{});
  double lengthInB = 0.0;
  // Starts a new game, which leads into MapA.
  functions_["Title"] = [] { throw CNewHandler{}; };
  functions_["MapA"] = [] {
    // A script's own rate (SetFPS) must not carry over into the next map.
    SetFrameRate(7);
    // SetMap names the next map and the exception leaves this one, so B is loaded while the rate
    // is still 7.
    SetMap("B.map");
    throw CExitHandler{};
  };
  functions_["MapB"] = [&] {
    // A rate carried over from MapA would give 1000 / 7, about 142.9, instead of about 33.3.
    lengthInB = GetFrameLength();
    CloseMainWindow();
  };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  // The default play speed runs at 30 frames a second.
  EXPECT_DOUBLE_EQ(lengthInB, 1000.0 / 30);
}

class ShutdownTest : public AppTest {};

TEST_F(ShutdownTest, TheGlobalDataIsSavedBeforeTheSettings) {
  std::string folder = WriteFixture(dir_, FixtureScenario{});
  // Test play keeps the settings in the scenario's folder.
  const std::string settings = folder + "Config.dat";
  // One entry per global save, so the comparison with a single false proves both that the settings
  // file was not there yet and that the save ran once.
  std::vector<bool> settingsThere;
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "SaveGlobalData") settingsThere.push_back(std::filesystem::exists(settings));
  };
  functions_["Title"] = [] { CloseMainWindow(); };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_EQ(settingsThere, std::vector<bool>{false});
  EXPECT_TRUE(std::filesystem::exists(settings));
}

TEST_F(ShutdownTest, ClosingDuringTheLogoWritesTheSettingsAndEndsWithoutOpeningTheScenario) {
  // No scenario at all: the program's folder is empty.
  int polls = 0;
  SetInputFeeder([&](int) {
    // Equality rather than a threshold, so at most one close is sent, and only if the window
    // exists at the twentieth poll.
    if (++polls == 20 && g_MainWindow) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      // The event carries the window's id so that it is addressed to the main window.
      event.window.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
      SDL_PushEvent(&event);
    }
  });
  std::vector<std::string> steps;
  SetStartupStepHook([&](const char* step) { steps.push_back(step); });
  EXPECT_EQ(Run(""), -1000);
  // The list ends at the logo: no later startup step was reached after the close.
  EXPECT_EQ(steps, (std::vector<std::string>{"LoadConfig", "PlayStartupLogo"}));
  EXPECT_EQ(ListFiles(exeDir_.Path().string()), std::vector<std::string>{"Config.dat"});
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(g_MainWindow, nullptr);
}

// The second close comes from inside the first shutdown's global save. If it started another
// shutdown, SaveGlobalData would be counted twice.
TEST_F(ShutdownTest, ASecondCloseWhileTheShutdownRunsDoesNothing) {
  std::string folder = WriteFixture(dir_, FixtureScenario{});
  int saves = 0;
  worldHook_ = [&](const char* name) {
    // The global save's message box is where a second close could arrive.
    if (std::string(name) == "SaveGlobalData" && ++saves == 1) CloseMainWindow();
  };
  functions_["Title"] = [] { CloseMainWindow(); };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(trace_.back(), "exit:0");
}

}  // namespace
