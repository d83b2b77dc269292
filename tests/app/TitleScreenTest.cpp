// The built-in title: its frames and rates, the menu and its entries, and
// sampled pixels of a reveal and a shimmer frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "AppRig.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/TitleScreen.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/GlobalData.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/SaveMenus.h"

namespace {

class TitleTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FixtureScenario scenario;
    scenario.titleFunction = "";
    folder_ = WriteFixture(dir_, scenario);
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") titlePoll_ = poll_ + 1;
    });
    SetInputFeeder([this](int) { Feed(); });
    SetPresentHook([this](const CDib&) { flipTimes_.push_back(Clock().Now()); });
    worldHook_ = [this](const char* name) {
      std::string call = name;
      if (call == "RunLoadMenu" || call == "RunOptionMenu") menuCalls_.push_back(call);
    };
  }

  // Keys by poll, counted from the title's first poll (negative: before it).
  void At(int offset, SDL_Scancode code, bool down) { keys_[offset].push_back({code, down}); }
  void Tap(int offset, SDL_Scancode code) {
    At(offset, code, true);
    At(offset + 1, code, false);
  }
  void Feed() {
    ++poll_;
    int offset = titlePoll_ < 0 ? -1000 + poll_ : poll_ - titlePoll_;
    if (poll_ == 1) offset = -1;  // the first poll of start-up
    if (poll_ > 20000) throw RunawayTitle{};
    auto it = keys_.find(offset);
    if (it == keys_.end() || !g_MainWindow) return;
    for (auto [code, down] : it->second) {
      SendKeyToGame(code, down);
    }
  }
  struct RunawayTitle {};

  std::string folder_;
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> keys_;
  int poll_ = 0;
  int titlePoll_ = -1;
  std::vector<double> flipTimes_;
  std::vector<std::string> menuCalls_;
};

TEST_F(TitleTest, TheAnimationRunsAt30AndAHeldButtonDoesNotOpenTheMenu) {
  // The speed setting 2: the menu runs at 45 frames per second.
  std::vector<unsigned char> config(16, 0);
  config[0] = 201;
  config[4] = 3;
  config[8] = 2;
  dir_.WriteBytes("Config.dat", config);
  At(-1, SDL_SCANCODE_Z, true);  // held from before the title
  At(150, SDL_SCANCODE_Z, false);
  Tap(160, SDL_SCANCODE_X);      // opens the menu in the shimmer
  Tap(200, SDL_SCANCODE_X);      // cancel does nothing in the menu
  for (int i = 0; i < 3; ++i) Tap(220 + 10 * i, SDL_SCANCODE_DOWN);
  Tap(260, SDL_SCANCODE_Z);      // quit
  std::vector<std::uint32_t> corner;
  SetPresentHook([&](const CDib& picture) {
    flipTimes_.push_back(Clock().Now());
    corner.push_back(picture.Row(5)[5] & 0xFFFFFF);
  });
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(menuCalls_.empty());
  // Without opening pictures: 76 black reveal frames, 15 to white (the last
  // one white), 15 from white (the last one black).
  ASSERT_GT(corner.size(), 108u);
  for (int i = 1; i <= 76; ++i) EXPECT_EQ(corner[i], 0u) << i;
  EXPECT_EQ(corner[77], 0x111111u);
  EXPECT_EQ(corner[91], 0xFFFFFFu);
  EXPECT_EQ(corner[92], 0xEEEEEEu);
  EXPECT_EQ(corner[106], 0u);
  EXPECT_TRUE(Boxes().Boxes().empty());
  // The first flip is start-up's; the title's animation follows at 30 per second.
  ASSERT_GT(flipTimes_.size(), 200u);
  for (int i = 2; i < 160; ++i) EXPECT_NEAR(flipTimes_[i + 1] - flipTimes_[i], 1000.0 / 30, 0.5) << i;
  // Frames 161 on are the menu's, at 45 per second, until the 15-frame fade at 30.
  const std::size_t n = flipTimes_.size();
  for (std::size_t i = 170; i < n - 17; ++i) EXPECT_NEAR(flipTimes_[i + 1] - flipTimes_[i], 1000.0 / 45, 0.5) << i;
  for (std::size_t i = n - 14; i < n - 1; ++i) EXPECT_NEAR(flipTimes_[i + 1] - flipTimes_[i], 1000.0 / 30, 0.5) << i;
  // No press in 160 polls: 76 reveal, 30 flash, and shimmer frames were shown.
  EXPECT_GE(n, 1u + 160u + 15u);
}

TEST_F(TitleTest, TheMenuStartsOnLoadKeepsTheChoiceAndShowsTheInformation) {
  Tap(5, SDL_SCANCODE_Z);                  // during the reveal
  Tap(20, SDL_SCANCODE_Z);                 // load (the cursor starts on it)
  Tap(30, SDL_SCANCODE_X);                 // leave the load menu
  Tap(40, SDL_SCANCODE_Z);                 // load again: the cursor stayed
  Tap(50, SDL_SCANCODE_X);
  Tap(60, SDL_SCANCODE_DOWN);
  Tap(70, SDL_SCANCODE_Z);                 // information
  Tap(200, SDL_SCANCODE_Z);                // close it once its text is shown
  Tap(230, SDL_SCANCODE_DOWN);
  Tap(240, SDL_SCANCODE_Z);                // options
  Tap(250, SDL_SCANCODE_X);                // leave the settings
  Tap(260, SDL_SCANCODE_Z);                // options again
  Tap(270, SDL_SCANCODE_X);
  Tap(280, SDL_SCANCODE_DOWN);
  Tap(290, SDL_SCANCODE_Z);                // quit
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_EQ(menuCalls_, (std::vector<std::string>{"RunLoadMenu", "RunLoadMenu", "RunOptionMenu", "RunOptionMenu"}));
  EXPECT_TRUE(Boxes().Boxes().empty());
}

// The options entry opens the settings dialog at (1, 1); what the player
// chose there is in the settings file that the shutdown writes.
TEST_F(TitleTest, TheOptionsEntryOpensTheSettingsDialogAtOneOne) {
  Tap(5, SDL_SCANCODE_Z);
  Tap(20, SDL_SCANCODE_DOWN);
  Tap(30, SDL_SCANCODE_DOWN);
  Tap(40, SDL_SCANCODE_Z);  // options
  std::vector<std::pair<int, int>> places;
  std::vector<std::vector<SDL_Scancode>> acts = {{SDL_SCANCODE_DOWN, SDL_SCANCODE_Z},  // speed
                                                 {SDL_SCANCODE_DOWN, SDL_SCANCODE_Z},  // fast
                                                 {SDL_SCANCODE_X}};
  // The title menu's own window, before and after the dialog, is not the
  // dialog's.
  SetWindowWatch([&](const CMessageWindow& window, bool) {
    if (menuCalls_.empty() || places.size() == acts.size()) return;
    places.push_back({window.GetX(), window.GetY()});
    int offset = poll_ - titlePoll_ + 4;
    for (SDL_Scancode code : acts[places.size() - 1]) {
      Tap(offset, code);
      offset += 2;
    }
    if (places.size() == acts.size()) {
      Tap(offset + 10, SDL_SCANCODE_DOWN);
      Tap(offset + 20, SDL_SCANCODE_Z);  // quit
    }
  });
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  SetWindowWatch({});
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {1, 1}}));
  EXPECT_EQ(g_GameSpeed, 2);
  std::ifstream config(folder_ + "Config.dat", std::ios::binary);
  std::vector<char> words(12);
  config.read(words.data(), 12);
  EXPECT_EQ(words[8], 2);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

// The information window opens across the menu; the menu is put away while
// it is shown, so that without a skin picture its text is never drawn over
// the menu's, and comes back after it.
TEST_F(TitleTest, TheInformationIsNotDrawnOverTheMenu) {
  Tap(5, SDL_SCANCODE_Z);      // the menu
  Tap(20, SDL_SCANCODE_DOWN);  // information
  Tap(30, SDL_SCANCODE_Z);
  Tap(150, SDL_SCANCODE_Z);    // close it
  Tap(170, SDL_SCANCODE_DOWN);
  Tap(180, SDL_SCANCODE_DOWN);
  Tap(200, SDL_SCANCODE_Z);    // quit
  // Ink in the menu's last two option lines (tiles 2 to 7 across, rows 5 and
  // 6), which the three lines of the information do not reach.
  std::map<int, int> inkByPoll;
  SetPresentHook([&](const CDib& picture) {
    int ink = 0;
    for (int y = 80; y < 112; ++y) {
      for (int x = 32; x < 120; ++x) ink += (picture.Row(y)[x] & 0xFFFFFF) != 0;
    }
    inkByPoll[poll_ - titlePoll_] = ink;
  });
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  ASSERT_TRUE(inkByPoll.count(25) && inkByPoll.count(120) && inkByPoll.count(165));
  EXPECT_GT(inkByPoll[25], 0);     // the menu
  EXPECT_EQ(inkByPoll[120], 0);    // the information alone
  EXPECT_GT(inkByPoll[165], 0);    // the menu again
}

TEST_F(TitleTest, ALoadFromTheTitleMenuResumesPlayWithoutAnotherReset) {
  Tap(5, SDL_SCANCODE_Z);
  Tap(20, SDL_SCANCODE_Z);  // load
  worldHook_ = [](const char* name) {
    if (std::string(name) == "RunLoadMenu") throw CLoadHandler{};
  };
  double mapAt = 0;
  functions_["MapA"] = [&] {
    mapAt = Clock().Now();
    CloseMainWindow();
  };
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_EQ(trace_, (std::vector<std::string>{"reset", "map:MapA", "SaveGlobalData", "exit:0"}));
  // The fade's 15 frames at 30 per second, then a second's pause.
  const std::size_t n = flipTimes_.size();
  ASSERT_GT(n, 20u);
  for (std::size_t i = n - 14; i < n; ++i) EXPECT_NEAR(flipTimes_[i] - flipTimes_[i - 1], 1000.0 / 30, 0.5);
  EXPECT_NEAR(mapAt - flipTimes_.back(), 1000.0, 1.0);
}

TEST(TitleFramesTest, RevealAndShimmerFramesFollowTheBandAndTheShiftRule) {
  CDib picture(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) picture.Row(y)[x] = static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0xC8);
  }
  CDib screen(kScreenWidth, kScreenHeight);
  screen.FillRect(0, 0, kScreenWidth, kScreenHeight, 0x123456);
  DrawTitleReveal(screen, picture, 64);
  auto at = [](const CDib& p, int x, int y) { return p.Row(y)[x] & 0xFFFFFF; };
  // Rows y-8..y-1 are copied; the band's top row is opaque; below it the
  // opacity falls by 2 a row over black; under the band nothing changes.
  EXPECT_EQ(at(screen, 10, 60), at(picture, 10, 60));
  EXPECT_EQ(at(screen, 10, 30), 0x123456u);
  EXPECT_EQ(at(screen, 10, 64), at(picture, 10, 64));
  EXPECT_EQ(at(screen, 10, 100) & 0xFF, 0xC8u * ((64 - 100 + 128) * 2) / 256);
  EXPECT_EQ(at(screen, 10, 191) & 0xFF, 0xC8u * 2 / 256);
  EXPECT_EQ(at(screen, 10, 192), 0x123456u);

  CDib pale(kScreenWidth, kScreenHeight);
  picture.PlainStamp(&pale, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
  pale.EffectLightness(128);
  CDib base(kScreenWidth, kScreenHeight);
  base.FillRect(0, 0, kScreenWidth, kScreenHeight, 0x000080);
  SeedRandom(2024);
  DrawTitleShimmer(screen, base, pale, 100);
  SeedRandom(2024);
  for (int r = 100; r < 340; r += 2) {
    int spread = RandIntRange(-10, 10);
    int d = spread * RandInt(11) / 10;
    for (int x : {0, 5, 320, 635, 639}) {
      int from = ((x - d) % kScreenWidth + kScreenWidth) % kScreenWidth;
      ASSERT_EQ(at(screen, x, r), at(pale, from, r)) << "row " << r << " x " << x << " shift " << d;
    }
    EXPECT_EQ(at(screen, 7, r + 1), 0x000080u);
  }
  EXPECT_EQ(at(screen, 7, 98), 0x000080u);
  EXPECT_EQ(at(screen, 7, 340), 0x000080u);
}

}  // namespace
