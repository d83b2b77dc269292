// The demo played through the whole program: the built-in title, New Game,
// the walk from the town into the field and back, a hero who walks into the
// field and does not fight until he falls and the game is over, a first
// fight won with the attack key alone, and the README's walk-through from
// New Game to a save at the inn, a quit and a load on the next start.
// Only injected keys drive it, on the test clock, with the generator seeded
// as each map function starts; glyphs come from a fake source so that the
// pictures do not depend on the machine's fonts.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppRig.h"
#include "SlotReadBack.h"
#include "app/GameFlow.h"
#include "app/Startup.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextLine.h"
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
#include "game/world/ViewState.h"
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
#include "script/runtime/Symbol.h"
#include "support/WorldTeardown.h"
#include "tools/lib/DemoRecords.h"

namespace {

constexpr std::uint32_t kGrass[] = {0x64A848, 0x4C8A34};

// Where a character stands: "x,y,level,facing".
std::string Where(const CChara* c) {
  if (!c) return "none";
  int x = -1, y = -1, level = -1;
  c->GetCellPos(x, y, level);
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + "," +
         std::to_string(c->m_Variant);
}

std::string MapFunction() { return g_Map ? g_Map->GetMapFunctionName() : ""; }

int LivingMonsters() {
  int n = 0;
  for (CCharaRef* r = g_MapCharas; r; r = r->Next()) {
    CChara* c = r->GetChara();
    n += c && c->IsAlive() && !c->IsRegistered() && c->GetData() && c->GetData()->GetId() == 3;
  }
  return n;
}

// A program-wide int variable of the running program, or -1 without one.
int ProgramVariable(const char* name) {
  CVariable* v = g_CurrentScript ? g_CurrentScript->FindGlobalVariable(name) : nullptr;
  return v ? ReadScript<std::int32_t>(g_CurrentScript->GetProgramTable()[v->GetSlot()]) : -1;
}

// The pixels of the field's two greens: the map as play shows it, not
// darkened by a fade.
int GrassPixels(const CDib& picture) {
  int n = 0;
  for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i) {
    const std::uint32_t c = picture.Pixels()[i] & 0xFFFFFF;
    n += c == kGrass[0] || c == kGrass[1];
  }
  return n;
}

// The item record of an id.
CItemData* Item(int id) {
  return static_cast<CItemData*>(CNamedNode::FindById(g_Scenario ? g_Scenario->m_Items : nullptr, id));
}

// What the hero carries and wears: herbs, bow, arrows, money, the sword in
// his hand.
std::string FormatCounts(CChara& hero) {
  CItemBag* bag = hero.GetBag();
  return " potions " + std::to_string(bag->Count(Item(demo::kPotion))) + " bows " +
         std::to_string(bag->Count(Item(demo::kBow))) + " arrows " + std::to_string(bag->Count(Item(demo::kArrows))) +
         " money " + std::to_string(bag->GetMoney()) + " sword worn " +
         std::to_string(hero.CountEquipped(Item(demo::kSword)));
}

// A window's lines as text, one line each.
std::string WindowText(const CMessageWindow& window) {
  std::string text;
  for (const auto& line : window.Lines()) {
    for (const CTextGlyph& g : line->glyphs) text += g.text;
    text += "\n";
  }
  return text;
}

bool UpdatingGoldens() {
  const char* update = std::getenv("LUMOX_UPDATE_GOLDENS");
  return update && std::string(update) == "1";
}

// The picture against its golden in tests/data/app, which only an update
// run writes.
void ExpectGolden(const CDib& picture, const std::string& name) {
  const std::string golden = std::string(LUMOX_TEST_DATA_DIR) + "/app/" + name;
  if (UpdatingGoldens()) {
    ASSERT_TRUE(picture.SaveFile(golden.c_str())) << golden;
  }
  CDib expected;
  ASSERT_TRUE(expected.LoadFile(golden.c_str())) << golden;
  EXPECT_EQ(PictureChecksumOf(picture), PictureChecksumOf(expected)) << name;
}

class DemoEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The rig puts the other menus' run-long cursors back; these two it
    // does not yet.
    g_ShopMenuCursor = g_InnMenuCursor = 0;
    folder_ = WriteDemoToPlay(seed_);
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") PassTheBuiltInTitle(!loadAtTitle_);
    });
    // A run that never reaches its end is closed instead of spinning.
    FeedKeys(
        [this] {
          if (onPoll_) onPoll_();
        },
        kRunaway);
    SetPresentHook([this](const CDib& picture) {
      ++flips_;
      if (!last_.HasSize(picture.GetWidth(), picture.GetHeight())) last_.Create(picture.GetWidth(), picture.GetHeight());
      picture.PlainStamp(&last_, 0, 0, 0, 0, picture.GetWidth(), picture.GetHeight());
      if (onPresent_) onPresent_(picture);
    });
  }
  // The map function in force changed since the last poll.
  bool MapChanged() {
    const std::string now = MapFunction();
    if (now == lastMap_) return false;
    lastMap_ = now;
    return true;
  }

  // One decision of a player who only knows the attack key: Z whenever the
  // hero stands ready.
  void ZTurn(CChara& hero) {
    if (hero.IsStepping() || hero.IsActing()) return;
    if (hero.GetStatus(kAction) >= hero.GetStatus(kActionMax)) TapAfter(0, SDL_SCANCODE_Z);
  }
  // A second run of the program in the same process, as a restart: what the
  // last run left behind is cleared, the keys and the clock start afresh.
  void StartAgain() {
    ClearAfterShutdown();
    Boxes().Clear();
    trace_.clear();
    g_CampMenuCursor = g_SystemMenuPos = g_OptionPage = g_LastSaveSlot = 0;
    g_ShopMenuCursor = g_InnMenuCursor = 0;
    ResetConfigDefaults();
    ResetFrameClock();
    ResetKeyboard();
    ResetFlowStateForTests();
    keys_.Clear();
    polls_ = 0;
    lastMap_.clear();
  }


  static constexpr int kRunaway = 16000;
  std::uint32_t seed_ = 20260;
  // The title's menu is left on its load entry, for the answers to take.
  bool loadAtTitle_ = false;
  std::string folder_;
  std::string lastMap_;
  std::function<void()> onPoll_;
  std::function<void(const CDib&)> onPresent_;
  CDib last_;
  CDib gameOver_;
};

// The gate at the east end of the town's road leads into the field, the
// gap in the field's bushes on its west edge back: each map function puts
// the party at the arrival that the other set and shows it centred.
TEST_F(DemoEndToEndTest, ThePartyWalksFromTheTownIntoTheFieldAndBack) {
  std::vector<std::string> visits;
  CDib town, field;
  auto keep = [this](CDib& into) {
    into.Create(last_.GetWidth(), last_.GetHeight());
    last_.PlainStamp(&into, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
  };
  int changedAt = 0;
  onPoll_ = [&] {
    // The arrival as shown 20 frames after the map load, before any key.
    if (polls_ == changedAt + 20 && visits.size() == 1) keep(town);
    if (polls_ == changedAt + 20 && visits.size() == 2) keep(field);
    if (!MapChanged() || lastMap_.empty()) return;
    changedAt = polls_;
    CChara* hero = FindRegisteredChara(1);
    CChara* companion = FindRegisteredChara(2);
    visits.push_back(lastMap_ + " " + Where(hero) + " " + Where(companion) + " camera " +
                     std::to_string(g_CameraCellX) + "," + std::to_string(g_CameraCellY) + " controlled " +
                     std::to_string(g_ControlledChara == hero) + " monsters " + std::to_string(LivingMonsters()));
    if (visits.size() == 1) {
      KeyAfter(25, SDL_SCANCODE_RIGHT, true);  // east through the town
    } else if (visits.size() == 2) {
      KeyAfter(0, SDL_SCANCODE_RIGHT, false);
      KeyAfter(25, SDL_SCANCODE_LEFT, true);  // one step west onto the exit
    } else {
      KeyAfter(0, SDL_SCANCODE_LEFT, false);
      onPoll_ = [this, end = polls_ + 5] {
        if (polls_ == end) CloseGame();
      };
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_LT(polls_, kRunaway);
  EXPECT_EQ(visits, (std::vector<std::string>{
                        "Town 2,6,1,2 2,6,1,2 camera 2,6 controlled 1 monsters 0",
                        "Field 2,8,1,2 2,7,1,2 camera 2,8 controlled 1 monsters 3",
                        "Town 10,6,1,0 10,6,1,0 camera 10,6 controlled 1 monsters 0",
                    }));
  ExpectGolden(town, "demo-town-arrival.bmp");
  ExpectGolden(field, "demo-field-arrival.bmp");
}

// A hero who walks into the field and never attacks falls to the slimes in
// the end; the play step then shows the field for 10 more frames and the
// built-in game-over screen with its music; OK goes back to the title, whose
// quit entry ends the program. Nothing was saved but the count of new games.
TEST_F(DemoEndToEndTest, AHeroWhoDoesNotFightFallsAndTheGameIsOver) {
  // Frames the slimes get to knock out a hero who does not fight.
  constexpr int kFallBudget = 12000;
  const std::vector<std::string> before = ListFiles(folder_);
  int fieldFlip = -1, fallFlip = -1, lastFlipPoll = 0, okPoll = -1;
  std::vector<int> grassAfterFall;  // in the frames after the fall
  std::vector<std::string> musicAt;
  int savedCount = -1;
  worldHook_ = [&](const char* name) {
    // The count the shutdown writes to the global save.
    if (std::string(name) == "SaveGlobalData") savedCount = ProgramVariable("newGames");
  };
  onPresent_ = [&](const CDib& picture) {
    lastFlipPoll = polls_;
    if (fallFlip >= 0 && grassAfterFall.size() < 12) grassAfterFall.push_back(GrassPixels(picture));
    for (const std::string& call : sound_.TakeCalls()) {
      if (call.rfind("load music", 0) == 0) musicAt.push_back(call + " after frame " + std::to_string(flips_ - fallFlip - 1));
    }
  };
  onPoll_ = [&] {
    if (MapChanged() && lastMap_ == "Town" && fieldFlip < 0) KeyAfter(25, SDL_SCANCODE_RIGHT, true);
    // Out of the gap in the bushes and east for as long as the slimes let
    // him: out there they come at the hero from every side.
    if (lastMap_ == "Field" && fieldFlip < 0) {
      fieldFlip = flips_;
      KeyAfter(0, SDL_SCANCODE_RIGHT, false);
      KeyAfter(25, SDL_SCANCODE_RIGHT, true);
    }
    if (fieldFlip >= 0 && fallFlip < 0 && !g_ControlledChara) {
      fallFlip = flips_;
      KeyAfter(0, SDL_SCANCODE_RIGHT, false);
    }
    // The game-over screen waits for OK without showing new frames.
    if (fallFlip >= 0 && okPoll < 0 && polls_ - lastFlipPoll == 10) {
      okPoll = polls_;
      gameOver_.Create(last_.GetWidth(), last_.GetHeight());
      last_.PlainStamp(&gameOver_, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
      Trace("ok");
      TapAfter(0, SDL_SCANCODE_Z);
      // The title again: past its opening, from Load down to Quit.
      TapAfter(40, SDL_SCANCODE_Z);
      TapAfter(60, SDL_SCANCODE_DOWN);
      TapAfter(70, SDL_SCANCODE_DOWN);
      TapAfter(80, SDL_SCANCODE_DOWN);
      TapAfter(90, SDL_SCANCODE_Z);
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_LT(polls_, kRunaway);
  // New Game's reset; after OK the global save and the reset of the way
  // back to the title; the quit entry's shutdown.
  EXPECT_EQ(trace_, (std::vector<std::string>{"reset", "ok", "SaveGlobalData", "reset", "SaveGlobalData", "exit:0"}));
  ASSERT_GE(fieldFlip, 0);
  ASSERT_GE(fallFlip, 0) << "the party stood in the field for " << flips_ - fieldFlip << " frames";
  EXPECT_LE(fallFlip - fieldFlip, kFallBudget);
  ASSERT_GE(okPoll, 0);
  // The first poll with nobody controlled is the first of the 10 frames of
  // the field that the play step still shows; the fade follows.
  ASSERT_EQ(grassAfterFall.size(), 12u);
  for (int i = 0; i < 10; ++i) EXPECT_GT(grassAfterFall[i], 10000) << i;
  EXPECT_EQ(grassAfterFall[10], 0);
  EXPECT_EQ(musicAt, (std::vector<std::string>{"load music GameOver.mid after frame 25"}));
  ExpectGolden(gameOver_, "demo-game-over.bmp");
  // The screen is the scenario's own picture, unscrambled.
  CDib picture;
  ASSERT_TRUE(picture.LoadFile((folder_ + "DATA/_GameOver.bmp").c_str()));
  picture.Unscramble("Demo");
  EXPECT_EQ(PictureChecksumOf(gameOver_), PictureChecksumOf(picture));
  // One new game counted in the global save, the only file written: no slot.
  EXPECT_EQ(savedCount, 1);
  std::vector<std::string> after = before;
  after.push_back("Global.ls");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder_), after);
}

// The first fight as a new player fights it: into the field and Z
// whenever the hero is ready, nothing else. He wins for nearly every seed.
TEST_F(DemoEndToEndTest, TheFirstFightIsWonByPressingZAlone) {
  int wins = 0;
  std::vector<std::string> runs;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    if (seed > 1) StartAgain();
    seed_ = seed;
    int fieldFlip = -1, endFlip = -1;
    bool won = false;
    int level = -1;
    onPoll_ = [&] {
      if (MapChanged() && lastMap_ == "Town" && fieldFlip < 0) KeyAfter(25, SDL_SCANCODE_RIGHT, true);
      if (lastMap_ != "Field" || endFlip >= 0) return;
      if (fieldFlip < 0) {
        fieldFlip = flips_;
        KeyAfter(0, SDL_SCANCODE_RIGHT, false);
      }
      if (!g_ControlledChara || LivingMonsters() == 0) {
        won = g_ControlledChara != nullptr;
        endFlip = flips_;
        if (CChara* hero = FindRegisteredChara(1)) level = hero->GetLevel();
        CloseGame();
        return;
      }
      if (!keys_.Has(polls_) && !keys_.Has(polls_ + 1)) ZTurn(*g_ControlledChara);
    };
    EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
    EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
    wins += won;
    runs.push_back("seed " + std::to_string(seed) + (won ? " won" : " lost") + " after " +
                   std::to_string(endFlip - fieldFlip) + " frames, level " + std::to_string(level));
  }
  EXPECT_GE(wins, 9) << ::testing::PrintToString(runs);
}

// The walk-through of the README, by keys: New Game; up the road's first
// branch to the shopkeeper for two herbs; along the road and down to the
// chest for its herbs; out through the gate into the field, where Z alone
// wins; back and out again until the hero has gained a level, at most three
// visits; up the second branch to the innkeeper to save in slot 0; the
// camp menu's system entry to quit. Started again, the title loads slot 0:
// the party, the bag, the chest and the level are as they were saved.
TEST_F(DemoEndToEndTest, TheWalkThroughPlaysSavesQuitsAndLoadsOnTheNextStart) {
  using Keys = std::vector<SDL_Scancode>;
  const SDL_Scancode z = SDL_SCANCODE_Z, x = SDL_SCANCODE_X, down = SDL_SCANCODE_DOWN;
  enum Phase { kToShop, kUpToShop, kInShop, kDownFromShop, kToChest, kFacingChest, kInBox, kToGate, kFighting, kToTown, kToInn, kUpToInn, kInInn, kQuitting } phase = kToShop;
  std::deque<Keys> answers;
  std::vector<std::string> windows;
  int lastWindowPoll = 0;
  int completionPoll = -1;
  CDib completion;
  SetWindowWatch([&](const CMessageWindow& w, bool waiting) {
    if (!waiting) return;
    lastWindowPoll = polls_;
    windows.push_back(WindowText(w));
    // The save's completion, as shown before its key.
    if (phase == kInInn && windows.back().find("完了しました。") != std::string::npos) completionPoll = polls_ + 2;
    if (answers.empty()) return;
    TapInTurn(3, answers.front());
    answers.pop_front();
  });
  int startLevel = -1, potionsAfterShop = -1, moneyAfterShop = -1, potionsAfterChest = -1, moneyAfterChest = -1;
  std::vector<std::string> visits;  // each fight's outcome and the level after it
  std::string saved, loaded;
  // What a load must give back: where the party stands, the hero's level,
  // experience and kills, what he carries, what is left in the chest.
  auto state = [] {
    CChara* hero = FindRegisteredChara(1);
    CChara* companion = FindRegisteredChara(2);
    CItemBag* chest = FindItemBox(1);
    return Where(hero) + " level " + std::to_string(hero->GetLevel()) + " experience " +
           std::to_string(static_cast<int>(hero->GetStatus(kExperience))) + " kills " +
           std::to_string(hero->GetStatusEx(0) + companion->GetStatusEx(0)) + FormatCounts(*hero) + " chest " +
           std::to_string(chest ? chest->Count(Item(demo::kPotion)) : -1) + " potions " +
           std::to_string(chest ? chest->GetMoney() : -1) + " money, controlled " +
           std::to_string(g_ControlledChara == hero);
  };
  onPoll_ = [&] {
    if (polls_ == completionPoll) {
      completion.Create(last_.GetWidth(), last_.GetHeight());
      last_.PlainStamp(&completion, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
    }
    const bool changed = MapChanged();
    CChara* hero = FindRegisteredChara(1);
    if (!hero) return;
    int hx, hy, level;
    hero->GetCellPos(hx, hy, level);
    const bool idle = !hero->IsStepping();
    switch (phase) {
      case kToShop:
        // East along the road from the arrival.
        if (changed) {
          startLevel = hero->GetLevel();
          KeyAfter(25, SDL_SCANCODE_RIGHT, true);
        }
        if (hx == 4 && idle) {
          KeyAfter(0, SDL_SCANCODE_RIGHT, false);
          KeyAfter(3, SDL_SCANCODE_UP, true);
          phase = kUpToShop;
        }
        break;
      case kUpToShop:
        // Up the first branch to (4, 3), facing the shopkeeper on (4, 2).
        if (hy != 3 || !idle) break;
        KeyAfter(0, SDL_SCANCODE_UP, false);
        // Buy; the herb; buy it; two; the receipt; out of the goods and the shop.
        answers = {{z}, {z}, {z}, {SDL_SCANCODE_2, SDL_SCANCODE_RETURN}, {z}, {x}, {x}};
        TapAfter(5, z);
        phase = kInShop;
        break;
      case kInShop:
        // Back in play once no window has waited for a while.
        if (!answers.empty() || polls_ - lastWindowPoll < 30) break;
        KeyAfter(20, down, true);
        phase = kDownFromShop;
        break;
      case kDownFromShop:
        if (hy != 6 || !idle) break;
        potionsAfterShop = hero->GetBag()->Count(Item(demo::kPotion));
        moneyAfterShop = hero->GetBag()->GetMoney();
        KeyAfter(0, down, false);
        KeyAfter(3, SDL_SCANCODE_RIGHT, true);
        phase = kToChest;
        break;
      case kToChest:
        if (hx == 9 && idle) {
          KeyAfter(0, SDL_SCANCODE_RIGHT, false);
          TapAfter(3, down);
          phase = kFacingChest;
        }
        break;
      case kFacingChest:
        // On (9, 7) facing the chest on (9, 8).
        if (hy != 7 || !idle) break;
        // The box's items; the herbs below the bow and the arrows;
        // "取り出す"; both of them; out of the list and the screen.
        answers = {{z}, {down, down, z}, {down, down, down, down, z}, {SDL_SCANCODE_RETURN}, {x}, {x}};
        TapAfter(3, z);
        phase = kInBox;
        break;
      case kInBox:
        if (!answers.empty() || polls_ - lastWindowPoll < 30) break;
        potionsAfterChest = hero->GetBag()->Count(Item(demo::kPotion));
        moneyAfterChest = hero->GetBag()->GetMoney();
        KeyAfter(0, SDL_SCANCODE_UP, true);
        phase = kToGate;
        break;
      case kToGate:
        // Back on the road, then east through the gate.
        if (hy == 6 && idle && !keys_.Has(polls_ + 1)) {
          KeyAfter(0, SDL_SCANCODE_UP, false);
          KeyAfter(1, SDL_SCANCODE_RIGHT, true);
        }
        if (!changed || lastMap_ != "Field") break;
        KeyAfter(0, SDL_SCANCODE_UP, false);
        KeyAfter(0, SDL_SCANCODE_RIGHT, false);
        phase = kFighting;
        break;
      case kFighting:
        if (!g_ControlledChara) {
          visits.push_back("fell");
          CloseGame();
          phase = kQuitting;
        } else if (LivingMonsters() == 0) {
          visits.push_back("won, level " + std::to_string(hero->GetLevel()));
          // West out of the gap in the bushes.
          KeyAfter(10, SDL_SCANCODE_LEFT, true);
          phase = kToTown;
        } else if (!keys_.Has(polls_) && !keys_.Has(polls_ + 1)) {
          ZTurn(*g_ControlledChara);
        }
        break;
      case kToTown:
        if (!changed || lastMap_ != "Town") break;
        KeyAfter(0, SDL_SCANCODE_LEFT, false);
        if (hero->GetLevel() == startLevel && visits.size() < 3) {
          // Once more through the gate behind him.
          KeyAfter(20, SDL_SCANCODE_RIGHT, true);
          phase = kToGate;
        } else {
          KeyAfter(20, SDL_SCANCODE_LEFT, true);
          phase = kToInn;
        }
        break;
      case kToInn:
        if (hx != 8 || !idle) break;
        KeyAfter(0, SDL_SCANCODE_LEFT, false);
        KeyAfter(3, SDL_SCANCODE_UP, true);
        phase = kUpToInn;
        break;
      case kUpToInn:
        // Up the second branch to (8, 3), facing the innkeeper on (8, 2).
        if (hy != 3 || !idle) break;
        KeyAfter(0, SDL_SCANCODE_UP, false);
        // Save; slot 0; the completion; out of the inn.
        answers = {{down, z}, {z}, {z}, {x}};
        TapAfter(5, z);
        phase = kInInn;
        break;
      case kInInn:
        if (!answers.empty() || polls_ - lastWindowPoll < 30) break;
        saved = state();
        // The camp menu: its system entry; quit.
        answers = {{down, down, down, down, down, down, down, down, z}, {down, down, down, z}};
        phase = kQuitting;
        break;
      case kQuitting:
        // The camp menu opens once the action gauge is full again.
        if (answers.size() == 2 && polls_ % 30 == 0) TapAfter(0, x);
        break;
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_EQ(trace_.back(), "exit:0");
  EXPECT_LT(polls_, kRunaway);
  ASSERT_EQ(phase, kQuitting) << ::testing::PrintToString(windows);
  EXPECT_TRUE(answers.empty()) << ::testing::PrintToString(windows);
  // Two herbs for 10 gold each; the chest's two herbs (its gold stays in
  // it).
  EXPECT_EQ(potionsAfterShop, 3 + 2);
  EXPECT_EQ(moneyAfterShop, 100 - 2 * 10);
  EXPECT_EQ(potionsAfterChest, 3 + 2 + 2);
  EXPECT_EQ(moneyAfterChest, moneyAfterShop);
  // Every fight won, a level gained by the third.
  ASSERT_FALSE(visits.empty());
  EXPECT_LE(visits.size(), 3u) << ::testing::PrintToString(visits);
  for (const std::string& visit : visits) EXPECT_EQ(visit.rfind("won", 0), 0u) << ::testing::PrintToString(visits);
  EXPECT_NE(saved.find("level " + std::to_string(startLevel + 1)), std::string::npos) << saved;
  ExpectGolden(completion, "demo-inn-save-done.bmp");
  EXPECT_TRUE(std::filesystem::exists(folder_ + "Local0000.ls"));

  // Started again: Z past the title's opening, its load entry, slot 0 and
  // its confirmation.
  StartAgain();
  SetWindowWatch({});
  windows.clear();
  loadAtTitle_ = true;
  answers = {{z}, {z}, {z}};
  SetWindowWatch([&](const CMessageWindow& w, bool waiting) {
    if (!waiting) return;
    windows.push_back(WindowText(w));
    if (answers.empty()) return;
    TapAfter(3, answers.front().front());
    answers.pop_front();
  });
  onPoll_ = [&] {
    if (!MapChanged() || lastMap_ != "Town") return;
    loaded = state();
    onPoll_ = [this, end = polls_ + 5] {
      if (polls_ == end) CloseGame();
    };
  };
  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  SetWindowWatch({});
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_TRUE(answers.empty()) << ::testing::PrintToString(windows);
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(saved.rfind("8,3,1,1 ", 0), 0u) << saved;
}

}  // namespace
