// The play step as a map function calls it, one row per combination of
// input and state: without drawing it starts the controlled character's held
// step but shows nothing and does not wait; with drawing it shows one frame
// with the compass, the status window and, only while the setting is on,
// the frame rate; the cancel button opens the camp menu only with a full
// action gauge, and cancelling it returns to play; a member switch glides to
// the new character over three frames before the step's own frame; a
// shortcut button uses its slot only with a full gauge and without the
// cancel button, and the use is seen once after its frame.

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WorldScriptRig.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/InputSettings.h"
#include "game/kit/WindowWatch.h"
#include "game/world/Shortcut.h"

namespace {

// `used` counts the herb uses seen after each step.
constexpr char kSteps[] = R"(
int used; int again; int later;
void Step0() { PeekAllMessage(); NormalProcess(0); if (DetectItemUse(3)) { used++; } }
void Step1() { PeekAllMessage(); NormalProcess(1); if (DetectItemUse(3)) { used++; } }
void UseThenNext() {
  Step1();
  if (DetectItemUse(3)) { again++; }
  PeekAllMessage(); NormalProcess(1);
  if (DetectItemUse(3)) { later++; }
}
void Tire() { FixCharaStatus(hero, 0, (float)0.0); }
)";

constexpr int kHerb = 3;

constexpr std::uint32_t kFpsColour = 0x00FF00;

struct PlayStepRow {
  const char* name;                    // the row's test name
  const char* step;                    // "Step0", "Step1" or "UseThenNext"
  std::vector<SDL_Scancode> keys;      // pressed at poll 0, released at 1; F1 is the herb's slot
  bool gaugeFull = true;
  bool showFps = false;
  // After the step.
  int frames = 1;                      // presented
  int campMenus = 0;                   // camp-menu windows that waited
  bool clockWaits = true;              // the frame schedule moved on
  const char* controlled = "hero";
  std::optional<bool> heroStepping = false;  // unset: the party's follower may step
  bool screenUnchanged = false;
  int used = 0;                        // herb uses seen right after the (first) step
  int again = 0;                       // ... by a second look after it
  int later = 0;                       // ... after the next step
};

void PrintTo(const PlayStepRow& row, std::ostream* os) { *os << row.name; }

const PlayStepRow kRows[] = {
    {.name = "WithoutDrawingTheHeldStepStartsButNothingShowsOrWaits", .step = "Step0",
     .keys = {SDL_SCANCODE_RIGHT}, .frames = 0, .clockWaits = false, .heroStepping = true, .screenUnchanged = true},
    {.name = "DrawingWithTheRateOff", .step = "Step1", .keys = {}},
    {.name = "DrawingWithTheRateOn", .step = "Step1", .keys = {}, .showFps = true},
    {.name = "CancelWithAFullGaugeOpensTheCampMenuWhoseCancelReturnsToPlay", .step = "Step1",
     .keys = {SDL_SCANCODE_X}, .frames = -1, .campMenus = 1},
    {.name = "CancelWithAGaugeNotFullOpensNothingAndPollsNoShortcut", .step = "Step1",
     .keys = {SDL_SCANCODE_X, SDL_SCANCODE_F1}, .gaugeFull = false},
    {.name = "AMemberSwitchGlidesOverThreeFramesThenTheStepsOwn", .step = "Step1",
     .keys = {SDL_SCANCODE_D}, .frames = 4, .controlled = "mate", .heroStepping = std::nullopt},
    {.name = "AShortcutUseIsSeenOnceAfterItsFrameAndGoneAfterTheNext", .step = "UseThenNext",
     .keys = {SDL_SCANCODE_F1}, .frames = 2, .used = 1},
    {.name = "CancelAndAShortcutInOneFrameOpenTheMenuOnly", .step = "Step1",
     .keys = {SDL_SCANCODE_X, SDL_SCANCODE_F1}, .frames = -1, .campMenus = 1},
    {.name = "AShortcutWithAGaugeNotFullDoesNothing", .step = "Step1", .keys = {SDL_SCANCODE_F1},
     .gaugeFull = false},
};

class PlayStepScriptTest : public WorldScriptTest, public ::testing::WithParamInterface<PlayStepRow> {
 protected:
  void TearDown() override {
    SetWindowWatch({});
    g_CommonShortcuts[0].Clear();
    SetFpsLookSource({});
    g_ShowFps = savedShowFps_;
    WorldScriptTest::TearDown();
  }
  // Pixels of the frame-rate colour in the corner where the rate is drawn.
  static int FpsInk(const CDib& picture) {
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 96; ++x) ink += (picture.Row(y)[x] & 0xFFFFFF) == kFpsColour;
    }
    return ink;
  }
  // The compass window's frame at tiles (0, 26).
  bool HasCompass(const CDib& picture) const {
    return (picture.Row(26 * 16 + 1)[1] & 0xFFFFFF) == SkinColour(2, 0);
  }

  int savedShowFps_ = g_ShowFps;
};

TEST_P(PlayStepScriptTest, OneStep) {
  const PlayStepRow& row = GetParam();
  StartWorld(kSteps);
  g_CommonShortcuts[0].SetItem(Rec<CItemData>(ScenarioTable::Items, kHerb));
  if (!row.gaugeFull) {
    ASSERT_TRUE(Run("Tire"));
  }
  g_ShowFps = row.showFps;
  SetFpsLookSource([this] { return CFpsLook{&glyphs_, 0x000001, static_cast<int>(kFpsColour)}; });
  std::vector<std::string> calls;
  SetWorldCallHook([&](const char* name) { calls.emplace_back(name); });
  // Every window that waits is the camp menu here; it is cancelled a few
  // polls after it shows.
  int lastPoll = 0, campMenus = 0;
  SetInputFeeder([&](int poll) {
    lastPoll = poll;
    Feed(poll);
  });
  SetWindowWatch([&](const CMessageWindow&, bool waiting) {
    if (!waiting) return;
    ++campMenus;
    Tap(lastPoll + 3, SDL_SCANCODE_X);
  });
  events_.clear();
  ResetKeyboard();
  for (SDL_Scancode key : row.keys) {
    At(0, key, true);
    At(1, key, false);
  }
  // What each presented frame shows.
  std::vector<bool> compass;
  std::vector<int> fpsInk;
  onFlip_ = [&](const CDib& picture) {
    compass.push_back(HasCompass(picture));
    fpsInk.push_back(FpsInk(picture));
  };
  ForgetFlips();
  const std::uint64_t before = PictureChecksum(*g_Screen);
  const double now = Clock().Now();
  const double schedule = GetNextFrameTime();

  ASSERT_TRUE(Run(row.step));
  onFlip_ = nullptr;

  EXPECT_EQ(campMenus, row.campMenus);
  EXPECT_EQ(Int("used"), row.used);
  EXPECT_EQ(Int("again"), row.again);
  EXPECT_EQ(Int("later"), row.later);
  if (row.frames >= 0) {
    EXPECT_EQ(static_cast<int>(flips_.size()), row.frames);
    // Every frame of play shows the compass and the status window.
    EXPECT_EQ(std::count(compass.begin(), compass.end(), true), row.frames);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("ShowMiniStatus")), row.frames);
  } else {
    // The menu's own frames come first; the step's frame ends the run.
    ASSERT_GE(flips_.size(), 2u);
    EXPECT_TRUE(compass.back());
    EXPECT_EQ(flips_.back().checksum, PictureChecksum(*g_Screen));
  }
  for (std::size_t i = 0; i < fpsInk.size(); ++i) {
    const bool last = i + 1 == fpsInk.size();
    EXPECT_EQ(fpsInk[i] > 0, row.showFps && last) << "frame " << i;
  }
  if (row.clockWaits) {
    EXPECT_GT(GetNextFrameTime(), schedule);
  } else {
    EXPECT_EQ(GetNextFrameTime(), schedule);
    EXPECT_EQ(Clock().Now(), now);
  }
  EXPECT_EQ(g_ControlledChara, Chara(row.controlled));
  if (row.heroStepping) {
    EXPECT_EQ(Chara("hero")->IsStepping(), *row.heroStepping);
  }
  if (row.screenUnchanged) {
    EXPECT_EQ(PictureChecksum(*g_Screen), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayStepScriptTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<PlayStepRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
