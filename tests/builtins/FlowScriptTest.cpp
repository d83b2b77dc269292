// The game-flow rows called from compiled scripts: the exceptions leave the
// run's frames for the game-flow loop, the shutdown never returns into the
// script, and the game over runs the scenario's function or the built-in
// screen exactly once.

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "ScenarioRig.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenRig.h"
#include "foundation/platform/InputSettings.h"

namespace {

// Runs small compiled scripts that call the flow built-ins and uses the script variable n as a
// trace of which statements ran. Start has to come first in each test: it creates the scenario
// whose header names the game-over function, then compiles the source. When a built-in throws, the
// run's frames stay in place, and the test deletes them as the game-flow loop would before it runs
// anything else.
class FlowScriptTest : public ScreenTest, public CBuiltinCaller {
 protected:
  void TearDown() override {
    SetInputFeeder({});
    ResetKeyboard();
    // Restored in every test, also where TapOk never changed it, since savedOk_ is read when the
    // fixture is constructed.
    g_KeyMap[6] = savedOk_;
    ScreenTest::TearDown();
  }
  // OK is pressed and released at alternate polls from now on.
  void TapOk() {
    g_KeyMap[6] = 0x5A;
    // The feeder stays in place until TearDown, so one TapOk serves several game overs in a test.
    SetInputFeeder([this](int poll) {
      ASSERT_LT(++polls_, 100000) << "no loop saw OK";
      SDL_Event event{};
      event.type = poll % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      event.key.keysym.scancode = SDL_SCANCODE_Z;
      event.key.keysym.sym = SDLK_z;
      SDL_PushEvent(&event);
    });
  }
  // A scenario naming the game-over function, and the program.
  void Start(const char* gameOverFunction, const std::string& source) {
    ScenarioHeader header = ScenarioHeader::Blank();
    header.gameOverFunction = gameOverFunction;
    scenario_ = std::make_unique<CTestScenario>(header);
    program_.Compile(source);
    ASSERT_EQ(program_.TakeLog(), "");
    // Flip counts in the tests start from here, without those of the setup.
    ForgetFlips();
  }

  CCompiledProgram program_;
  std::unique_ptr<CTestScenario> scenario_;
  std::uint32_t savedOk_ = g_KeyMap[6];
};

TEST_F(FlowScriptTest, FlowExceptionsLeaveTheFramesToTheLoop) {
  Start("", "int n;\n"
            "void A() { NewGame(); n = 1; }\n"
            "void B() { ExitMapFunc(); n = 2; }\n"
            "void C() { if (1) { BackToTitle(); } n = 3; }\n"
            "void D() { n = n + 10; }\n");
  EXPECT_THROW(program_.Run("A"), CNewHandler);
  // The opposite of a direct call: the frame of A is still current after the throw and has to be
  // deleted before B runs.
  EXPECT_NE(g_CurrentCallFrame, nullptr);
  DeleteCurrentCallFrame();
  EXPECT_THROW(program_.Run("B"), CExitHandler);
  DeleteCurrentCallFrame();
  EXPECT_THROW(program_.Run("C"), CInitHandler);
  DeleteCurrentCallFrame();
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_TRUE(program_.Run("D"));
  // D adds 10 to whatever n holds, so 10 proves that n was still 0 and none of the assignments
  // after the throwing calls ran; had C gone on, it would be 13.
  EXPECT_EQ(program_.Int("n"), 10);
}

TEST_F(FlowScriptTest, ForceShutDownNeverReturnsIntoTheScript) {
  Start("", "void Quit() { ForceShutDown(); SysDialog(\"after\"); }\n");
  EXPECT_THROW(program_.Run("Quit"), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(flips_.size(), 15u);
  // The dialog after ForceShutDown would leave its text here if the script had gone on.
  EXPECT_TRUE(Boxes().Texts().empty());
  DeleteCurrentCallFrame();
}

TEST_F(FlowScriptTest, GameOverFunctionThatReturnsIsTheWholeGameOver) {
  Start("Over", "int n;\n"
                "void Over() { n = n + 1; }\n"
                "void Play() { GameOver(); n = n + 10; }\n");
  EXPECT_TRUE(program_.Run("Play"));
  // 1 from Over and 10 from Play: the function ran once and Play went on after GameOver returned.
  EXPECT_EQ(program_.Int("n"), 11);
  EXPECT_TRUE(flips_.empty());
}

TEST_F(FlowScriptTest, GameOverFromItsOwnFunctionShowsTheBuiltinScreenOnce) {
  Start("Over", "int n;\n"
                "void Over() { n = n + 1; GameOver(); n = n + 100; }\n"
                "void Play() { GameOver(); }\n");
  TapOk();
  EXPECT_THROW(program_.Run("Play"), CInitHandler);
  DeleteCurrentCallFrame();
  // Over added its 1, then its own GameOver threw from the built-in screen instead of calling Over
  // again, so the 100 was never added.
  EXPECT_EQ(program_.Int("n"), 1);
  EXPECT_EQ(flips_.size(), 30u);
  // The next game over runs the function again.
  ForgetFlips();
  EXPECT_THROW(program_.Run("Play"), CInitHandler);
  DeleteCurrentCallFrame();
  // The throw out of the first game over left nothing behind that blocks the function: n goes from
  // 1 to 2.
  EXPECT_EQ(program_.Int("n"), 2);
}

TEST_F(FlowScriptTest, MissingGameOverFunctionIsReportedThenTheScreenShows) {
  Start("Nope", "void Play() { GameOver(); }\n");
  TapOk();
  EXPECT_THROW(program_.Run("Play"), CInitHandler);
  DeleteCurrentCallFrame();
  // The message names the function that was looked up, and it appears once; the full 30 flips of
  // the screen still follow.
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"非 static 関数 'Nope' が見つかりません。"}));
  EXPECT_EQ(flips_.size(), 30u);
}

}  // namespace
