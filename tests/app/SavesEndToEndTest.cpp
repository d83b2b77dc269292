// The whole player on the demo game, saving and loading as a player would:
// New Game from the built-in title, two potions bought at the shop, a night
// at the inn, a save into slot 0 from the inn, a load of it through the camp
// menu's system menu, a save into slot 1, the game speed set in the settings
// and the game ended from the system menu. Then the player starts again on
// the same folder, loads slot 1 from the title and is closed with Escape.
// Both slot files, read back through the game's own loader, hold the same
// game; the second run changes neither.
//
// The windows are checked by their lines (the one menu watch); the frames
// are not compared with stored pictures.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppRig.h"
#include "SlotReadBack.h"
#include "app/GameFlow.h"
#include "app/ScriptBinding.h"
#include "app/Startup.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/ui/CampMenu.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/Shop.h"
#include "game/ui/SystemMenu.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Group.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/Shortcut.h"
#include "game/world/WorldCalls.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "support/WindowDump.h"
#include "support/WorldTeardown.h"
#include "tools/lib/DemoScenario.h"

namespace {

// The demo's potion, what New Game gives of it and of money, and the cells
// in front of the shopkeeper at (4, 2) and the innkeeper at (8, 2), both
// facing +y: the hero faces them looking -y.
constexpr int kDemoPotion = 4;
constexpr int kNewGamePotions = 3;
constexpr int kNewGameMoney = 100;
constexpr int kPotionPrice = 10;
constexpr int kInnPrice = 10;
constexpr int kMembers = 2;
constexpr int kFacingMinusY = 1;
struct Cell {
  int x, y;
};
constexpr Cell kShopCounter{4, 3};
constexpr Cell kInnCounter{8, 3};
// Polls before a press that opened nothing is repeated.
constexpr int kRetryPolls = 40;

// The settings file with the frame-rate display off, the rest the defaults.
std::vector<unsigned char> QuietConfig() {
  std::vector<unsigned char> bytes;
  auto put = [&](std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
  };
  for (int v : {201, 3, 1, 0, 0}) put(v);
  for (std::uint32_t key : kDefaultKeyMap) put(static_cast<std::int32_t>(key));
  for (std::int32_t pad : kDefaultPadMap) put(pad);
  return bytes;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the player does next: walk to a cell, face a way and press Z; open
// the camp menu once the gauge is full; or answer a waiting window whose
// lines hold the text.
struct Step {
  enum Kind { kTalk, kCamp, kWindow, kEscape } kind;
  std::vector<SDL_Scancode> keys;
  const char* expect = "";
  Cell cell{};
  int facing = 0;
};

constexpr SDL_Scancode kZ = SDL_SCANCODE_Z, kX = SDL_SCANCODE_X, kDown = SDL_SCANCODE_DOWN, kUp = SDL_SCANCODE_UP;

Step Talk(Cell cell) { return {Step::kTalk, {}, "", cell, kFacingMinusY}; }
Step Camp() { return {Step::kCamp, {}, "", {}, 0}; }
Step Answer(const char* expect, std::vector<SDL_Scancode> keys) { return {Step::kWindow, std::move(keys), expect, {}, 0}; }
Step Escape() { return {Step::kEscape, {}, "", {}, 0}; }

// The key that steps in a direction with the view unturned: 0 -x, 1 -y,
// 2 +x, 3 +y.
constexpr SDL_Scancode kDirectionKeys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN};

// One slot as the game's loader reads it, in words a failure can show.
struct SavedSlot {
  // Registrations, party, bags, boxes, common slots and variables; the other
  // members' cells are left out, because the town puts them beside the hero.
  std::string game;
  int heroX = -1, heroY = -1, heroFacing = -1;
  int potions = -1, money = -1;
  CSaveSlotHead head;
};

class SavesEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetCursors();
    folder_ = (dir_.Path() / "demo").string() + "/";
    std::string reason;
    ASSERT_TRUE(WriteDemoScenario(folder_, &reason)) << reason;
    const std::vector<unsigned char> config = QuietConfig();
    ASSERT_EQ(config.size(), static_cast<std::size_t>(kConfigFileSize));
    std::ofstream(folder_ + kConfigFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
    SetFontMaker([](const CFontRequest&) -> IGlyphSource* { return new CFakeGlyphs(CFakeGlyphs::Standard()); });
  }
  void TearDown() override {
    SetWindowWatch({});
    SetFontMaker({});
    ResetCursors();
    ResetConfigDefaults();
    TearDownWorld();
    AppTest::TearDown();
  }
  // The menus' run-long cursors start at 0 in a new process.
  static void ResetCursors() {
    g_CampMenuCursor = g_SystemMenuPos = g_OptionPage = g_LastSaveSlot = 0;
    g_ShopMenuCursor = g_InnMenuCursor = 0;
  }

  // Runs the player with the steps; on the title, Z skips the opening and
  // the menu (which starts on the load entry) gets the title keys.
  int Play(std::vector<SDL_Scancode> titleKeys, std::deque<Step> steps) {
    steps_ = std::move(steps);
    steps_.push_front(Answer("ゲーム終了", std::move(titleKeys)));
    shown_.clear();
    keys_.Clear();
    polls_ = 0;
    inPlay_ = false;
    playFrames_ = 0;
    SetScriptBinding({});
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") keys_.Tap(polls_ + 10, kZ);
    });
    worldHook_ = [this](const char* name) {
      if (std::string(name) == "ClearUseEvents") {
        inPlay_ = true;
        ++playFrames_;
      }
    };
    SetWindowWatch([this](const CMessageWindow& w, bool waiting) {
      if (!waiting) return;
      shown_.push_back(DumpWindowLines(w));
      inPlay_ = false;
      // Talking and the camp menu are done once their window shows.
      while (!steps_.empty() && (steps_.front().kind == Step::kTalk || steps_.front().kind == Step::kCamp)) {
        steps_.pop_front();
      }
      lastTap_ = -1000;
      if (steps_.empty() || steps_.front().kind != Step::kWindow) {
        unexpected_.push_back(shown_.back());
        TapSoon({kX});
        return;
      }
      const Step& step = steps_.front();
      if (shown_.back().find(step.expect) == std::string::npos) unexpected_.push_back(shown_.back());
      TapSoon(step.keys);
      steps_.pop_front();
    });
    FeedKeys([this] { Walk(); }, 60000);
    const int result = RunTestPlay(folder_ + "Main.lx2");
    if (const char* log = std::getenv("SAVES_E2E_LOG")) {
      std::ofstream out(log, std::ios::app);
      for (const std::string& lines : shown_) out << lines << "----\n";
      out << "left " << steps_.size() << " poll " << polls_ << "\n";
    }
    return result;
  }

  // In play, the next walking step or the camp menu's X.
  void Walk() {
    CChara* hero = g_ControlledChara;
    if (!inPlay_ || !keys_.Empty() || steps_.empty() || !hero) return;
    const Step& step = steps_.front();
    if (step.kind == Step::kTalk && hero->IsIdle()) {
      if (hero->m_X != step.cell.x) {
        keys_.Tap(polls_ + 1, kDirectionKeys[step.cell.x < hero->m_X ? 0 : 2]);
      } else if (hero->m_Y != step.cell.y) {
        keys_.Tap(polls_ + 1, kDirectionKeys[step.cell.y < hero->m_Y ? 1 : 3]);
      } else if ((hero->m_Variant & 3) != step.facing) {
        keys_.Tap(polls_ + 1, kDirectionKeys[step.facing]);
      } else if (polls_ - lastTap_ > kRetryPolls) {
        // Again should a press come before the map's loop asks.
        keys_.Tap(polls_ + 1, kZ);
        lastTap_ = polls_;
      }
    } else if (step.kind == Step::kCamp && hero->GetStatus(kAction) >= hero->GetStatus(kActionMax) &&
               polls_ - lastTap_ > kRetryPolls) {
      keys_.Tap(polls_ + 1, kX);
      lastTap_ = polls_;
    } else if (step.kind == Step::kEscape) {
      arrival_ = {hero->m_X, hero->m_Y};
      keys_.Tap(polls_ + 1, SDL_SCANCODE_ESCAPE);
      steps_.pop_front();
    }
  }

  int ScriptInt(const char* name) {
    CVariable* variable = g_CurrentScript ? g_CurrentScript->FindGlobalVariable(name) : nullptr;
    if (!variable) return -1;
    return ReadScript<std::int32_t>(g_VariableTables[kScopeProgram][variable->GetSlot()]);
  }

  SavedSlot ReadSlot(int slot) {
    SavedSlot state;
    EXPECT_TRUE(ReadSaveSlotHead(slot, state.head)) << slot;
    state.game = ReadSlotSummary(slot, (dir_.Path() / "block.bin").string());
    if (CChara* hero = g_ControlledChara) {
      state.heroX = hero->m_X;
      state.heroY = hero->m_Y;
      state.heroFacing = hero->m_Variant;
      state.potions = hero->GetBag()->Count(FindItem(kDemoPotion));
      state.money = hero->GetBag()->GetMoney();
    }
    return state;
  }
  static CItemData* FindItem(int id) {
    for (CItemData* item = g_Scenario->m_Items; item; item = static_cast<CItemData*>(item->GetNext())) {
      if (item->GetId() == id) return item;
    }
    return nullptr;
  }

  std::string folder_;
  std::deque<Step> steps_;
  std::vector<std::string> shown_, unexpected_;
  int lastTap_ = -1000;
  Cell arrival_{-1, -1};
  bool inPlay_ = false;
  int playFrames_ = 0;
};

TEST_F(SavesEndToEndTest, ShopInnSaveLoadSaveSettingsAndQuitThenLoadFromTheTitle) {
  const std::vector<unsigned char> configBefore = ReadAll(folder_ + kConfigFileName);
  std::deque<Step> rowA = {
      Talk(kShopCounter),
      Answer("どうしますか？", {kZ}),                      // buy
      Answer("商品一覧", {kZ}),                           // the potion entry
      Answer("購入", {kZ}),                               // buy
      Answer("購入する", {SDL_SCANCODE_2, SDL_SCANCODE_RETURN}),
      Answer("を購入しました。", {kZ}),
      Answer("商品一覧", {kX}),
      Answer("どうしますか？", {kX}),                      // leave
      Talk(kInnCounter),
      Answer("宿泊", {kZ}),                               // the night
      Talk(kInnCounter),
      Answer("セーブ", {kDown, kZ}),
      Answer("< 0>: NO DATA", {kZ}),                      // empty: no question
      Answer("完了しました。", {kZ}),
      Answer("セーブ", {kX}),                             // leave
      Camp(),
      Answer("システム", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kZ}),  // the system entry
      Answer("タイトルに戻る", {kDown, kZ}),                // load
      Answer("< 0>: ", {kZ}),
      Answer("データ0", {kZ}),                            // load
      Talk(kInnCounter),
      Answer("セーブ", {kZ}),                             // the cursor kept on save
      Answer("< 1>: NO DATA", {kDown, kZ}),
      Answer("完了しました。", {kZ}),
      Answer("セーブ", {kX}),
      Camp(),
      Answer("システム", {kZ}),                             // the cursor kept on the system entry
      Answer("タイトルに戻る", {kUp, kZ}),                  // options
      Answer("移動設定", {kDown, kZ}),                     // game speed
      Answer("高速 (45FPS)", {kDown, kZ}),
      Answer("移動設定", {kX}),
      Answer("タイトルに戻る", {kDown, kDown, kDown, kZ}),   // quit
  };
  const std::size_t rowASteps = rowA.size();
  EXPECT_EQ(Play({kUp, kZ}, std::move(rowA)), -1000);
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " of " << rowASteps << " steps never came";
  EXPECT_TRUE(unexpected_.empty()) << unexpected_.front();
  EXPECT_TRUE(Boxes().Boxes().empty()) << Boxes().Texts().front();
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), "exit:0");

  // The settings file: the test's own with the speed index 2.
  std::vector<unsigned char> configAfter = configBefore;
  configAfter[8] = 2;
  EXPECT_EQ(ReadAll(folder_ + kConfigFileName), configAfter);

  const std::vector<unsigned char> slot0 = ReadAll(folder_ + SaveSlotFileName(0));
  const std::vector<unsigned char> slot1 = ReadAll(folder_ + SaveSlotFileName(1));
  ASSERT_FALSE(slot0.empty());
  ASSERT_FALSE(slot1.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ + SaveSlotFileName(2)));

  // Row B: the title's load entry, slot 1, then Escape in play.
  const int playFramesA = playFrames_;
  ClearAfterShutdown();
  Boxes().Clear();
  trace_.clear();
  ResetCursors();
  ResetConfigDefaults();
  ResetFrameClock();
  ResetKeyboard();
  ResetFlowStateForTests();
  std::deque<Step> rowB = {
      Answer("< 0>: ", {kDown, kZ}),
      Answer("データ1", {kZ}),
      Escape(),
  };
  EXPECT_EQ(Play({kZ}, std::move(rowB)), -1000);
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps of row B never came";
  EXPECT_TRUE(unexpected_.empty()) << unexpected_.front();
  EXPECT_TRUE(Boxes().Boxes().empty()) << Boxes().Texts().front();
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), "exit:0");
  EXPECT_GT(playFrames_, 0);
  EXPECT_GT(playFramesA, 0);
  // The loaded game resumed where slot 1 was saved.
  EXPECT_EQ(arrival_.x, kInnCounter.x);
  EXPECT_EQ(arrival_.y, kInnCounter.y);
  EXPECT_EQ(ReadAll(folder_ + SaveSlotFileName(0)), slot0);
  EXPECT_EQ(ReadAll(folder_ + SaveSlotFileName(1)), slot1);

  // Both slots through the game's own loader.
  ASSERT_TRUE(OpenProgramForChecks(folder_));
  // One new game in all, whatever was loaded since.
  LoadGlobalData();
  EXPECT_EQ(ScriptInt("newGames"), 1);
  const SavedSlot first = ReadSlot(0);
  const SavedSlot second = ReadSlot(1);
  EXPECT_EQ(first.game, second.game);
  EXPECT_EQ(first.heroX, kInnCounter.x);
  EXPECT_EQ(first.heroY, kInnCounter.y);
  EXPECT_EQ(first.heroFacing, kFacingMinusY);
  EXPECT_EQ(second.heroX, first.heroX);
  EXPECT_EQ(second.heroY, first.heroY);
  EXPECT_EQ(second.heroFacing, first.heroFacing);
  EXPECT_EQ(first.potions, kNewGamePotions + 2);
  EXPECT_EQ(first.money, kNewGameMoney - 2 * kPotionPrice - kInnPrice * kMembers);
  for (const SavedSlot* s : {&first, &second}) {
    EXPECT_STREQ(s->head.leader.GetText(), "アル");
    EXPECT_EQ(s->head.level, 5);
    EXPECT_STREQ(s->head.place.GetText(), "町");
  }
  // The party of two, registered under keys 1 and 2.
  EXPECT_NE(first.game.find("chara 1 template 1 アレン/アル level 5"), std::string::npos) << first.game;
  EXPECT_NE(first.game.find("chara 2 template 2 リナ/リナ level 5"), std::string::npos) << first.game;
  EXPECT_NE(first.game.find("controlled 1"), std::string::npos) << first.game;
  EXPECT_EQ(ScriptInt("started"), 1);
  CloseProgramForChecks();
}

}  // namespace
