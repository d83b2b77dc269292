// The play step as a map function calls it: without drawing it starts the
// controlled character's held step but shows nothing and does not wait;
// with drawing it shows one frame with the compass, the status window and,
// only while the setting is on, the frame rate.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldScriptRig.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/InputSettings.h"

namespace {

constexpr char kSteps[] = R"(
void Step0() { PeekAllMessage(); NormalProcess(0); }
void Step1() { PeekAllMessage(); NormalProcess(1); }
)";

constexpr std::uint32_t kFpsColour = 0x00FF00;

class PlayStepScriptTest : public WorldScriptTest {
 protected:
  void TearDown() override {
    SetFpsLookSource({});
    g_ShowFps = savedShowFps_;
    WorldScriptTest::TearDown();
  }
  // Pixels of the frame-rate colour in the corner where the rate is drawn.
  static int FpsInk() {
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 96; ++x) ink += (g_Screen->Row(y)[x] & 0xFFFFFF) == kFpsColour;
    }
    return ink;
  }

  int savedShowFps_ = g_ShowFps;
};

TEST_F(PlayStepScriptTest, WithoutDrawingTheHeldStepStartsButNothingIsShownAndNothingWaits) {
  StartWorld(kSteps);
  events_.clear();
  ResetKeyboard();
  At(0, SDL_SCANCODE_RIGHT, true);
  const std::uint64_t before = PictureChecksum(*g_Screen);
  const double now = Clock().Now();
  ASSERT_TRUE(Run("Step0"));
  EXPECT_TRUE(Chara("hero")->IsStepping());
  EXPECT_TRUE(flips_.empty());
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
  EXPECT_EQ(Clock().Now(), now);
}

TEST_F(PlayStepScriptTest, WithDrawingOneFrameShowsTheWindowsAndTheRateOnlyWhileItIsOn) {
  StartWorld(kSteps);
  SetFpsLookSource([this] { return CFpsLook{&glyphs_, 0x000001, static_cast<int>(kFpsColour)}; });
  std::vector<std::string> calls;
  SetWorldCallHook([&](const char* name) { calls.emplace_back(name); });
  for (int on : {0, 1}) {
    g_ShowFps = on;
    calls.clear();
    ForgetFlips();
    ASSERT_TRUE(Run("Step1"));
    EXPECT_EQ(flips_.size(), 1u) << on;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("ShowMiniStatus")), 1) << on;
    // The compass window's frame at tiles (0, 26).
    EXPECT_EQ(g_Screen->Row(26 * 16 + 1)[1] & 0xFFFFFF, SkinColour(2, 0)) << on;
    if (on) EXPECT_GT(FpsInk(), 0);
    else EXPECT_EQ(FpsInk(), 0);
  }
}

}  // namespace
