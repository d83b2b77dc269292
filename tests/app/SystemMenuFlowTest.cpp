// The system menu inside the whole program: a load from it goes through the
// game-state reset and the game-flow loop back into the saved map, and its
// quit entry ends the program through the one shutdown, which writes the
// settings file.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <map>
#include <vector>

#include "AppRig.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/DataDir.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/saves/SaveSlot.h"
#include "game/ui/SystemMenu.h"

namespace {

enum Entry { kLoadEntry = 1, kQuitEntry = 3 };

// Each window the menus show gets a Z tap a few polls later.
class SystemMenuFlowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    folder_ = WriteFixture(dir_, FixtureScenario{});
    SetInputFeeder([this](int poll) {
      lastPoll_ = poll;
      auto it = keys_.find(poll);
      if (it == keys_.end() || !g_MainWindow) return;
      SendKeyToGame(SDL_SCANCODE_Z, it->second);
    });
    SetWindowWatch([this](const CMessageWindow&, bool) {
      ++windows_;
      keys_[lastPoll_ + 4] = true;
      keys_[lastPoll_ + 5] = false;
    });
    functions_["Title"] = [] { throw CNewHandler{}; };
  }
  void TearDown() override {
    SetWindowWatch({});
    g_SystemMenuPos = 0;
    g_LastSaveSlot = 0;
    AppTest::TearDown();
  }

  std::string folder_;
  std::map<int, bool> keys_;
  int lastPoll_ = 0;
  int windows_ = 0;
};

TEST_F(SystemMenuFlowTest, ALoadRunsTheSavedMapAgainAndQuitEndsThroughTheShutdown) {
  functions_["MapA"] = [this] {
    if (runs_["MapA"] == 1) {
      ASSERT_TRUE(WriteSaveSlot(0));
      g_SystemMenuPos = kLoadEntry;  // the list, then the question
    } else {
      g_SystemMenuPos = kQuitEntry;
    }
    RunSystemMenu(0, 0);
  };
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_EQ(runs_["MapA"], 2);
  EXPECT_EQ(windows_, 3 + 1);
  EXPECT_TRUE(Boxes().Boxes().empty());
  // The load wrote the global file first and reset the game; quitting
  // wrote it once more at shutdown, with the settings.
  ASSERT_GE(trace_.size(), 2u);
  EXPECT_EQ(trace_.back(), "exit:0");
  EXPECT_EQ(std::filesystem::file_size(folder_ + kConfigFileName), static_cast<std::uintmax_t>(kConfigFileSize));
  int resets = 0;
  for (const std::string& entry : trace_) resets += entry == "reset" ? 1 : 0;
  EXPECT_EQ(resets, 2);
}

}  // namespace
