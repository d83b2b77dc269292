// The demo's hotkeys played through the whole program, by keys only: the
// herb registered on the first common hotkey from the item menu, then F1 in
// the field, with a full action gauge and without one. Injected keys on the test clock, the
// generator seeded as each map function starts, glyphs from a fake source.

#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppRig.h"
#include "app/Startup.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/ItemBag.h"
#include "game/world/MapCharas.h"
#include "game/world/Shortcut.h"
#include "scenario/ItemData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "tools/lib/DemoRecords.h"

namespace {

using Keys = std::vector<SDL_Scancode>;

constexpr SDL_Scancode kZ = SDL_SCANCODE_Z, kX = SDL_SCANCODE_X, kDown = SDL_SCANCODE_DOWN;

class HotkeyEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    folder_ = WriteDemoToPlay(kSeed);
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") PassTheBuiltInTitle();
    });
    // A run that never gets through its moves is closed instead of spinning.
    FeedKeys([this] { NextMove(); }, kRunaway);
    // Every window that waits is logged; the next answer in line goes to it.
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) {
      if (!waiting) return;
      if (logWindows_) log_.push_back("window: " + WindowText(window));
      if (answers_.empty()) return;
      TapInTurn(3, answers_.front());
      answers_.pop_front();
    });
  }

  // Pressed and released before the same poll: a tap shorter than a frame.
  void QuickTap(SDL_Scancode code) {
    KeyAfter(0, code, true);
    KeyAfter(0, code, false);
  }

  // The next move waits until it is ready.
  void NextMove() {
    if (moves_.empty() || !moves_.front().first()) return;
    auto act = std::move(moves_.front().second);
    moves_.pop_front();
    act();
  }
  void Then(std::function<bool()> ready, std::function<void()> act) {
    moves_.emplace_back(std::move(ready), std::move(act));
  }

  static std::string WindowText(const CMessageWindow& window) {
    std::string text;
    for (const auto& line : window.Lines()) {
      if (!text.empty()) text += " ";
      for (const CTextGlyph& g : line->glyphs) text += g.text;
    }
    return text;
  }
  static std::string MapFunction() { return g_Map ? g_Map->GetMapFunctionName() : ""; }
  static CItemData* Item(int id) {
    return static_cast<CItemData*>(CNamedNode::FindById(g_Scenario ? g_Scenario->m_Items : nullptr, id));
  }
  static bool GaugeFull(const CChara* c) { return c && c->GetStatus(kAction) >= c->GetStatus(kActionMax); }
  static int Herbs() {
    CChara* hero = FindRegisteredChara(1);
    return hero ? hero->GetBag()->Count(Item(demo::kPotion)) : -1;
  }
  // Who is in control, whether the gauge is full, how many herbs the hero has.
  static std::string State() {
    CChara* c = g_ControlledChara;
    const char* who = !c ? "nobody" : c == FindRegisteredChara(1) ? "hero" : "companion";
    return std::string(who) + (GaugeFull(c) ? ", gauge full" : ", gauge not full") + ", herbs " +
           std::to_string(Herbs());
  }

  static constexpr int kRunaway = 6000;
  static constexpr std::uint32_t kSeed = 20260;
  std::string folder_;
  std::deque<std::pair<std::function<bool()>, std::function<void()>>> moves_;
  std::deque<Keys> answers_;
  std::vector<std::string> log_;
  bool logWindows_ = false;
};

// F1 with a full gauge uses the herb: the hero (at full life) chooses its
// target and one herb is gone. Pressed again before the gauge is full it
// does nothing. The companion carries no herb: F1 says so, and spends
// nothing.
TEST_F(HotkeyEndToEndTest, TheHerbOnTheFirstCommonHotkeyGoesThroughF1InTheField) {
  CChara* hero = nullptr;
  CChara* companion = nullptr;
  int at = 0;
  int presses = 0;
  auto inField = [&] { return MapFunction() == "Field"; };
  // In the town: the camp menu, its items, the herb's line, its hotkey
  // entry, the common page, slot 1, the note; then out of every menu.
  Then([&] { return MapFunction() == "Town" && (hero = FindRegisteredChara(1)) && GaugeFull(hero); },
       [&] {
         companion = FindRegisteredChara(2);
         answers_ = {{kZ}, {kZ}, {kDown, kDown, kZ}, {kZ}, {kZ}, {kZ}, {kX}, {kX}, {kX}};
         TapAfter(20, kX);
       });
  // East through the town into the field.
  Then([&] { return answers_.empty(); }, [&] { KeyAfter(0, SDL_SCANCODE_RIGHT, true); });
  Then(inField, [&] {
    KeyAfter(0, SDL_SCANCODE_RIGHT, false);
    at = polls_;
  });
  // Play has taken over from the arrival.
  Then([&] { return polls_ >= at + 25; },
       [&] {
         logWindows_ = true;
         log_.push_back("F1: " + State());
         answers_ = {{kZ}};  // the hero himself, where the cursor starts
         QuickTap(SDL_SCANCODE_F1);
       });
  Then([&] { return Herbs() == 2; },
       [&] {
         log_.push_back("F1: " + State());
         QuickTap(SDL_SCANCODE_F1);
         at = polls_;
       });
  Then([&] { return polls_ == at + 10; }, [&] { log_.push_back("after: " + State()); });
  // To the companion once she is ready to act.
  Then([&] { return GaugeFull(companion); }, [&] { TapAfter(0, SDL_SCANCODE_D); });
  Then([&] { return g_ControlledChara == companion && GaugeFull(companion); },
       [&] {
         log_.push_back("F1: " + State());
         answers_ = {{kZ}};
         at = polls_;
       });
  // The hero, now thinking for himself, may be casting: the pictures of a
  // cast read the keys for their own frames, so a press among them never
  // reaches the play step, as for any key. F1 goes again every ten polls
  // until the refusal has been answered.
  Then(
      [&] {
        if (answers_.empty()) return true;
        if (presses < 5 && polls_ >= at) {
          QuickTap(SDL_SCANCODE_F1);
          ++presses;
          at = polls_ + 10;
        }
        return false;
      },
      [&] { at = polls_; });
  Then([&] { return polls_ == at + 10; },
       [&] {
         log_.push_back("after: " + State());
         CloseGame();
       });

  RunTestPlay(folder_ + "Main.lx2");
  EXPECT_TRUE(moves_.empty()) << moves_.size() << " moves left; log: " << ::testing::PrintToString(log_);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "F1: hero, gauge full, herbs 3",
                      "window: 使用対象 アル リナ キャンセル",
                      "F1: hero, gauge not full, herbs 2",
                      "after: hero, gauge not full, herbs 2",
                      "F1: companion, gauge full, herbs 2",
                      "window: 『薬草』がありません。",
                      "after: companion, gauge full, herbs 2",  // a refusal spends nothing
                  }));
}

}  // namespace
