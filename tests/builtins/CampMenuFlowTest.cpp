// The camp menu with a compiled scenario: the play step opens it with the
// cancel button, and the scenario's own command runs from it. Game-flow
// exceptions and the exit hook leave through the menus' frames untouched.

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/Exit.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/ui/CampFixture.h"
#include "game/ui/ItemScreens.h"
#include "game/ui/SystemMenu.h"
#include "game/world/ViewState.h"

namespace {

constexpr int kCommandOption = 8;

class CampMenuFlowTest : public CampTest, public CBuiltinCaller {
 protected:
  void StartWith(const char* function, const std::string& source, const char* gameOver = "") {
    ScenarioHeader header;
    header.menuCommandLabel = "Pray";
    header.menuCommandFunction = function;
    header.gameOverFunction = gameOver;
    Start(header);
    program_.Compile(source);
    ASSERT_EQ(program_.TakeLog(), "");
  }
  void ChooseCommand() {
    Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = kCommandOption; });
  }

  CCompiledProgram program_;
};

TEST_F(CampMenuFlowTest, PlayStepOpensTheMenuWithTheCancelButton) {
  StartWith("", "void Frame() { PeekAllMessage(); NormalProcess(0); }\n");
  Press(SDL_SCANCODE_X);
  Then("CampMenu", SDL_SCANCODE_X);
  for (int frame = 0; frame < 10 && seen.empty(); ++frame) ASSERT_TRUE(program_.Run("Frame"));
  EXPECT_EQ(Names(), std::vector<std::string>{"CampMenu"});
  EXPECT_EQ(seen[0].x, 0);
  EXPECT_EQ(seen[0].y, 0);
}

// A command that spends the gauge counts as the character's action: the
// menu ends. One that leaves it full shows the menu again.
TEST_F(CampMenuFlowTest, CommandThatSpendsTheGaugeEndsTheMenu) {
  StartWith("Spend",
            "int n;\n"
            "void Spend() { n = n + 1; if (n == 2) { FixCharaStatus(GetCurrentChara(), 0, (float)0.0); } }\n");
  ChooseCommand();
  // Something moved the camera away meanwhile: the end glides back to the
  // camera's cell over three frames. The menu starts on the command again,
  // its last choice.
  int targetX = 0;
  ThenLook("CampMenu", SDL_SCANCODE_Z, [&] {
    targetX = g_CameraX;
    g_CameraX += 90;
  });
  std::vector<int> cameraAtFlip;
  onFlip_ = [&](const CDib&) { cameraAtFlip.push_back(g_CameraX); };
  OpenMainMenu(0, 0);
  onFlip_ = nullptr;
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"CampMenu", "CampMenu"}));
  ASSERT_GE(cameraAtFlip.size(), 4u);
  EXPECT_EQ((std::vector<int>(cameraAtFlip.end() - 4, cameraAtFlip.end())),
            (std::vector<int>{targetX + 90, targetX + 60, targetX + 30, targetX}));
  EXPECT_EQ(program_.Int("n"), 2);
  EXPECT_EQ(hero->GetStatus(kAction), 0.0f);
  EXPECT_EQ(seen[0].h, 12);
}

// The command's play steps may leave nobody in control (a knocked-out
// character without a party); the menu then ends instead of opening for
// nobody. Without a map the play step's knock-out is stood in for.
TEST_F(CampMenuFlowTest, CommandThatLeavesNobodyInControlEndsTheMenu) {
  // A play step without anybody in control is the game over; this
  // scenario's game-over function returns, so the step goes on.
  StartWith("Fall",
            "void Fall() { FixCharaStatus(GetCurrentChara(), 0, (float)0.0); NormalProcess(0); }\n"
            "void Over() {}\n",
            "Over");
  SetWorldCallHook([](const char* name) {
    if (std::string(name) == "ClearUseEvents") g_ControlledChara = nullptr;
  });
  ChooseCommand();
  OpenMainMenu(0, 0);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(g_ControlledChara, nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"CampMenu"});
}

TEST_F(CampMenuFlowTest, FlowExceptionsFromTheCommandPassThrough) {
  StartWith("Leave", "int which;\n"
                     "void Leave() { if (which == 0) { BackToTitle(); } if (which == 1) { NewGame(); }"
                     " ExitMapFunc(); }\n");
  for (int which = 0; which < 3; ++which) {
    WriteScript<std::int32_t>(program_.VariableCell("which"), which);
    ChooseCommand();
    switch (which) {
      case 0: EXPECT_THROW(OpenMainMenu(0, 0), CInitHandler); break;
      case 1: EXPECT_THROW(OpenMainMenu(0, 0), CNewHandler); break;
      default: EXPECT_THROW(OpenMainMenu(0, 0), CExitHandler); break;
    }
    DeleteCurrentCallFrame();
    EXPECT_TRUE(steps.empty());
  }
  // What the reset after the throw does: the characters go, and nothing of
  // the menus looks at them any more.
  TearDownWorld();
  hero = nullptr;
}

// The system menu's back-to-title entry leaves through the camp menu too.
TEST_F(CampMenuFlowTest, BackToTitleFromTheSystemMenuPassesThrough) {
  StartWith("", "");
  g_SystemMenuPos = 2;
  Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 8; });
  EXPECT_THROW(OpenMainMenu(0, 0), CInitHandler);
  EXPECT_EQ(others, 1);
  g_SystemMenuPos = 0;
  TearDownWorld();
  hero = nullptr;
}

// Closing the program's window inside a menu reaches the exit hook from
// within the window loop, several menus deep.
TEST_F(CampMenuFlowTest, WindowCloseInsideAMenuReachesTheExitHook) {
  StartWith("", "");
  hero->GainMagic(Rec<CMagicData>(ScenarioTable::Magic, kHeal));
  Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 1; });
  ThenLook("MagicList", SDL_SCANCODE_Z, [this] { window_->SendMessage(WindowMessage::Close); });
  EXPECT_THROW(OpenMainMenu(0, 0), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
}

TEST_F(CampMenuFlowTest, WindowCloseInsideTheItemMenuReachesTheExitHook) {
  StartWith("", "");
  ASSERT_EQ(hero->GetBag()->Add(Rec<CItemData>(ScenarioTable::Items, kCharm), 1), 0);
  int itemWindows = 0;
  // The camp menu's windows go on to the script; the first window of the
  // item menu that waits is closed under it.
  SetWindowWatch([&](const CMessageWindow& window, bool waiting) {
    if (!waiting) return;
    if (!Classify(window).empty()) return Watch(window);
    if (itemWindows++ == 0) window_->SendMessage(WindowMessage::Close);
  });
  Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 0; });
  EXPECT_THROW(OpenMainMenu(0, 0), ProgramExit);
  SetWindowWatch({});
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(itemWindows, 1);
}

}  // namespace
