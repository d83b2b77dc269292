// SIGINT and SIGTERM end the whole program through its normal shutdown: the
// settings and the global save are written as on a window close, also when
// the signal comes while a message box is open.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "AppRig.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/QuitSignals.h"
#include "game/saves/GlobalData.h"

namespace {

std::vector<unsigned> g_Watchdog;
std::vector<int> g_ImmediateEnds;

class QuitSignalTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_Watchdog.clear();
    g_ImmediateEnds.clear();
    SetQuitWatchdogForTests([](unsigned seconds) { g_Watchdog.push_back(seconds); });
    SetImmediateEndForTests([](int code) { g_ImmediateEnds.push_back(code); });
    InstallQuitSignalHandlers();
    FixtureScenario scenario;
    scenario.folder = "game";
    folder_ = WriteFixture(dir_, scenario);
  }
  void TearDown() override {
    RemoveQuitSignalHandlers();
    ResetQuitRequestForTests();
    SetQuitWatchdogForTests(nullptr);
    SetImmediateEndForTests(nullptr);
    AppTest::TearDown();
  }

  // The shutdown ran as on a window close: exit code 0, the global save
  // before the settings file, nothing ended at once.
  void ExpectNormalShutdown(int result) {
    EXPECT_EQ(result, -1000);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "Config.dat"));
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "SaveGlobalData"), trace_.end());
    EXPECT_EQ(trace_.back(), "exit:0");
    EXPECT_EQ(g_Watchdog, (std::vector<unsigned>{kQuitWatchdogSeconds, 0}));
    EXPECT_TRUE(g_ImmediateEnds.empty());
  }

  std::string folder_;
};

TEST_F(QuitSignalTest, ASignalIsCarriedOutAtThePumpThroughTheNormalShutdown) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    bool pumpReturned = false;
    functions_["Title"] = [&] {
      std::raise(sig);
      PeekAllMessage();
      pumpReturned = true;
    };
    ExpectNormalShutdown(RunTestPlay(folder_ + "Main.lx2"));
    EXPECT_FALSE(pumpReturned);
    TearDown();
    SetUp();
  }
}

// A box that raises the signal while it is open, as a player pressing
// Ctrl+C in the terminal while the box waits.
class SignallingBoxes : public IMessageBoxSink {
 public:
  void ShowError(const char* text) override {
    texts.push_back(text);
    std::raise(SIGTERM);
  }
  bool AskYesNo(const char* text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

TEST_F(QuitSignalTest, ASignalWhileABoxIsOpenClosesItAndNoFurtherBoxHoldsTheProgram) {
  SignallingBoxes boxes;
  bool answer = true;
  std::string err;
  functions_["Title"] = [&] {
    SetMessageBoxSink(&boxes);
    ErrorBox("first");
    // Until the pump takes the request, a question answers No without a box.
    testing::internal::CaptureStderr();
    answer = YesNoBox("overwrite?");
    err = testing::internal::GetCapturedStderr();
    PeekAllMessage();
  };
  ExpectNormalShutdown(RunTestPlay(folder_ + "Main.lx2"));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"first"});
  EXPECT_FALSE(answer);
  EXPECT_EQ(err, "lumox2run: overwrite?\n");
}

TEST_F(QuitSignalTest, BoxesOfTheShutdownItselfAreShownAgain) {
  // Once the pump took the request, the shutdown's own messages (a save that
  // fails, say) reach the player as usual.
  functions_["Title"] = [] {
    std::raise(SIGINT);
    PeekAllMessage();
  };
  worldHook_ = [](const char* name) {
    if (std::string(name) == "ClearParticles") ErrorBox("during shutdown");
  };
  ExpectNormalShutdown(RunTestPlay(folder_ + "Main.lx2"));
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"during shutdown"});
}

}  // namespace
