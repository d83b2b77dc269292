// The demo played through the whole program: the built-in title, New Game,
// the walk from the town into the field and back, a party that stands still
// in the field until it falls and the game is over, a hero who fights and
// wins, and a visit to the chest, the camp menu's magic and its system menu.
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppRig.h"
#include "BoxGlyphs.h"
#include "SlotReadBack.h"
#include "app/ScriptBinding.h"
#include "app/Startup.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextLine.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/ui/Shop.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Group.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/Shortcut.h"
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
#include "tools/lib/DemoScenario.h"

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

// What the hero carries: potions, swords, money.
std::string FormatCounts(CChara& hero);

// The item record of an id.
CItemData* Item(int id) {
  return static_cast<CItemData*>(CNamedNode::FindById(g_Scenario ? g_Scenario->m_Items : nullptr, id));
}

std::string FormatCounts(CChara& hero) {
  CItemBag* bag = hero.GetBag();
  return " potions " + std::to_string(bag->Count(Item(demo::kPotion))) + " swords " +
         std::to_string(bag->Count(Item(demo::kSword))) + " money " + std::to_string(bag->GetMoney());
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

// One slot as the game's loader reads it.
struct SlotState {
  // Registrations, parties, bags, boxes, levels, experience, common slots and
  // the localsave variables; the companion's cell is left out, because the
  // town puts her beside the hero, and so are the gauges, which the inn
  // refills.
  std::string game;
  int heroX = -1, heroY = -1, heroFacing = -1;
  int heroExperience = -1, potions = -1, swords = -1, money = -1, kills = -1, chestSwords = -1, casts = -1;
  int commonKind = -1, commonId = -1;
};

class DemoEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::string reason;
    ASSERT_TRUE(WriteDemoScenario(dir_.Path().string(), &reason)) << reason;
    folder_ = dir_.Path().string() + "/";
    // The settings: scroll margin 3, normal speed, no frame-rate display.
    std::vector<unsigned char> config(16, 0);
    config[0] = 201;
    config[4] = 3;
    config[8] = 1;
    dir_.WriteBytes("Config.dat", config);
    // The compiled program, with the generator seeded as each map function
    // starts: after the reset and the map load, which reseed from the clock.
    SetScriptBinding({});
    CScriptBinding binding = ScriptBinding();
    binding.runMapFunction = [run = binding.runMapFunction](const char* name) {
      SeedRandom(kSeed);
      return run(name);
    };
    SetScriptBinding(binding);
    SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });
    SetSoundBackend(&sound_);
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") StartTitle();
    });
    SetInputFeeder([this](int) { Feed(); });
    // The rig puts the other menus' run-long cursors back; these two it
    // does not yet.
    g_ShopMenuCursor = g_InnMenuCursor = 0;
    SetPresentHook([this](const CDib& picture) {
      ++flips_;
      if (!last_.HasSize(picture.GetWidth(), picture.GetHeight())) last_.Create(picture.GetWidth(), picture.GetHeight());
      picture.PlainStamp(&last_, 0, 0, 0, 0, picture.GetWidth(), picture.GetHeight());
      if (onPresent_) onPresent_(picture);
    });
  }
  void TearDown() override {
    SetFontMaker({});
    SetSoundBackend(nullptr);
    AppTest::TearDown();
  }

  // The built-in title: Z cuts its opening short, Up moves from Load to New
  // Game and Z takes it.
  void StartTitle() {
    Tap(5, SDL_SCANCODE_Z);
    Tap(20, SDL_SCANCODE_UP);
    Tap(30, SDL_SCANCODE_Z);
  }

  // Keys by poll, counted from now.
  void At(int after, SDL_Scancode code, bool down) { keys_[poll_ + after].push_back({code, down}); }
  void Tap(int after, SDL_Scancode code) {
    At(after, code, true);
    At(after + 1, code, false);
  }
  void Feed() {
    ++poll_;
    // A run that never reaches its end is closed instead of spinning.
    if (poll_ == kRunaway) Push(SDL_QUIT);
    if (onPoll_) onPoll_();
    auto it = keys_.find(poll_);
    if (it == keys_.end() || !g_MainWindow) return;
    for (auto [code, down] : it->second) Push(down ? SDL_KEYDOWN : SDL_KEYUP, code);
  }
  static void Push(Uint32 type, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    if (g_MainWindow) event.key.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
    SDL_PushEvent(&event);
  }
  // The map function in force changed since the last poll.
  bool MapChanged() {
    const std::string now = MapFunction();
    if (now == lastMap_) return false;
    lastMap_ = now;
    return true;
  }

  // One decision of a player who fights with the bow: away from a slime
  // that stands next to him, towards one he does not face, and a shot at
  // one he faces.
  void ArcherTurn(CChara& hero) {
    static constexpr int kStepX[] = {-1, 0, 1, 0};
    static constexpr int kStepY[] = {0, -1, 0, 1};
    // The keys of buttons 0..3, which move in directions 0..3 while the view is not turned.
    static constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN};
    if (hero.IsStepping() || hero.IsActing()) return;
    int hx, hy, level;
    hero.GetCellPos(hx, hy, level);
    std::vector<std::pair<int, int>> slimes;
    for (CCharaRef* r = g_MapCharas; r; r = r->Next()) {
      CChara* c = r->GetChara();
      if (!c || !c->IsAlive() || c->IsRegistered()) continue;
      int x, y, l;
      c->GetCellPos(x, y, l);
      slimes.push_back({x, y});
    }
    if (slimes.empty()) return;
    auto distance = [&](int x, int y) {
      int best = 1 << 20;
      for (auto [sx, sy] : slimes) best = std::min(best, (sx - x) * (sx - x) + (sy - y) * (sy - y));
      return best;
    };
    auto nearest = *std::min_element(slimes.begin(), slimes.end(), [&](auto a, auto b) {
      return (a.first - hx) * (a.first - hx) + (a.second - hy) * (a.second - hy) <
             (b.first - hx) * (b.first - hx) + (b.second - hy) * (b.second - hy);
    });
    const int dx = nearest.first - hx, dy = nearest.second - hy;
    const int toward = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? 0 : 2) : (dy < 0 ? 1 : 3);
    const bool facing = (hero.m_Variant & 3) == toward;
    const int near = distance(hx, hy);
    // Away from the slimes and from the edges, where he would be caught.
    auto flee = [&] {
      int best = -1, bestScore = 3 * near + 2 * Margin(hx, hy);
      for (int d = 0; d < 4; ++d) {
        const int x = hx + kStepX[d], y = hy + kStepY[d];
        // The west column is the way back to the town.
        if (x < 1 || y < 0 || x >= g_Map->GetWidth() || y >= g_Map->GetHeight()) continue;
        const int score = 3 * distance(x, y) + 2 * Margin(x, y);
        if (score > bestScore) best = d, bestScore = score;
      }
      if (best >= 0) Tap(0, kKeys[best]);
    };
    if (near <= 2 || (!facing && near < 9)) return flee();
    if (!facing) return Tap(0, kKeys[toward]);
    if (hero.GetStatus(kAction) >= hero.GetStatus(kActionMax)) Tap(0, SDL_SCANCODE_Z);
  }
  SlotState ReadSlot(int slot) {
    SlotState state;
    state.game = ReadSlotSummary(slot, (dir_.Path() / "block.bin").string());
    state.kills = 0;
    for (CCharaRef* e = g_RegisteredCharas; e; e = e->Next()) {
      if (CChara* c = e->GetChara()) state.kills += c->GetStatusEx(0);
    }
    if (CChara* hero = g_ControlledChara) {
      state.heroX = hero->m_X;
      state.heroY = hero->m_Y;
      state.heroFacing = hero->m_Variant;
      state.heroExperience = static_cast<int>(hero->GetStatus(kExperience));
      state.potions = hero->GetBag()->Count(Item(demo::kPotion));
      state.swords = hero->GetBag()->Count(Item(demo::kSword));
      state.money = hero->GetBag()->GetMoney();
    }
    if (CItemBag* chest = FindItemBox(1)) state.chestSwords = chest->Count(Item(demo::kSword));
    state.casts = ProgramVariable("casts");
    state.commonKind = g_CommonShortcuts[0].GetKind();
    state.commonId = g_CommonShortcuts[0].GetRecord() ? g_CommonShortcuts[0].GetRecord()->GetId() : 0;
    return state;
  }

  // The hero may cast Fire from where he stands: idle, his gauges full
  // enough, the nearest slime within the magic's reach but not beside him.
  static bool HotkeyCastReady(CChara& hero) {
    if (hero.IsStepping() || hero.IsActing()) return false;
    if (hero.GetStatus(kAction) < hero.GetStatus(kActionMax) || hero.GetStatus(kMagic) < 4) return false;
    int hx, hy, level;
    hero.GetCellPos(hx, hy, level);
    int best = 1 << 20;
    for (CCharaRef* r = g_MapCharas; r; r = r->Next()) {
      CChara* c = r->GetChara();
      if (!c || !c->IsAlive() || c->IsRegistered()) continue;
      int x, y, l;
      c->GetCellPos(x, y, l);
      best = std::min(best, std::max(std::abs(x - hx), std::abs(y - hy)));
    }
    return best >= 3 && best <= 5;
  }
  static int Margin(int x, int y) {
    return std::min({x - 1, y, g_Map->GetWidth() - 1 - x, g_Map->GetHeight() - 1 - y, 3});
  }

  static constexpr int kRunaway = 12000;
  static constexpr std::uint32_t kSeed = 20260;
  std::string folder_;
  CFakeSoundBackend sound_;
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> keys_;
  int poll_ = 0;
  std::string lastMap_;
  std::function<void()> onPoll_;
  std::function<void(const CDib&)> onPresent_;
  CDib last_;
  CDib gameOver_;
};

// The town's east column leads into the field and the field's west column
// back: each map function puts the party at the arrival that the other set
// and shows it centred.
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
    if (poll_ == changedAt + 20 && visits.size() == 1) keep(town);
    if (poll_ == changedAt + 20 && visits.size() == 2) keep(field);
    if (!MapChanged() || lastMap_.empty()) return;
    changedAt = poll_;
    CChara* hero = FindRegisteredChara(1);
    CChara* companion = FindRegisteredChara(2);
    visits.push_back(lastMap_ + " " + Where(hero) + " " + Where(companion) + " camera " +
                     std::to_string(g_CameraCellX) + "," + std::to_string(g_CameraCellY) + " controlled " +
                     std::to_string(g_ControlledChara == hero) + " monsters " + std::to_string(LivingMonsters()));
    if (visits.size() == 1) {
      At(25, SDL_SCANCODE_RIGHT, true);  // east through the town
    } else if (visits.size() == 2) {
      At(0, SDL_SCANCODE_RIGHT, false);
      At(25, SDL_SCANCODE_LEFT, true);  // one step west onto the exit
    } else {
      At(0, SDL_SCANCODE_LEFT, false);
      onPoll_ = [this, end = poll_ + 5] {
        if (poll_ == end) Push(SDL_QUIT);
      };
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_LT(poll_, kRunaway);
  EXPECT_EQ(visits, (std::vector<std::string>{
                        "Town 2,6,1,2 2,6,1,2 camera 2,6 controlled 1 monsters 0",
                        "Field 1,8,1,2 1,8,1,2 camera 1,8 controlled 1 monsters 3",
                        "Town 10,6,1,0 10,6,1,0 camera 10,6 controlled 1 monsters 0",
                    }));
  ExpectGolden(town, "demo-town-arrival.bmp");
  ExpectGolden(field, "demo-field-arrival.bmp");
}

// A party that does nothing in the field falls to the slimes (the companion
// fights back by herself); the play step then shows the field for 10 more
// frames and the built-in game-over screen with its music; OK goes back to
// the title, whose quit entry ends the program. Nothing was saved but the
// count of new games.
TEST_F(DemoEndToEndTest, APartyThatStandsStillInTheFieldFallsAndTheGameIsOver) {
  // Frames the slimes get to knock out the party that stands still.
  constexpr int kFallBudget = 3600;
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
    lastFlipPoll = poll_;
    if (fallFlip >= 0 && grassAfterFall.size() < 12) grassAfterFall.push_back(GrassPixels(picture));
    for (const std::string& call : sound_.TakeCalls()) {
      if (call.rfind("load music", 0) == 0) musicAt.push_back(call + " after frame " + std::to_string(flips_ - fallFlip - 1));
    }
  };
  onPoll_ = [&] {
    if (MapChanged() && lastMap_ == "Town" && fieldFlip < 0) At(25, SDL_SCANCODE_RIGHT, true);
    if (lastMap_ == "Field" && fieldFlip < 0) {
      fieldFlip = flips_;
      At(0, SDL_SCANCODE_RIGHT, false);
    }
    if (fieldFlip >= 0 && fallFlip < 0 && !g_ControlledChara) fallFlip = flips_;
    // The game-over screen waits for OK without showing new frames.
    if (fallFlip >= 0 && okPoll < 0 && poll_ - lastFlipPoll == 10) {
      okPoll = poll_;
      gameOver_.Create(last_.GetWidth(), last_.GetHeight());
      last_.PlainStamp(&gameOver_, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
      Trace("ok");
      Tap(0, SDL_SCANCODE_Z);
      // The title again: past its opening, from Load down to Quit.
      Tap(40, SDL_SCANCODE_Z);
      Tap(60, SDL_SCANCODE_DOWN);
      Tap(70, SDL_SCANCODE_DOWN);
      Tap(80, SDL_SCANCODE_DOWN);
      Tap(90, SDL_SCANCODE_Z);
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_LT(poll_, kRunaway);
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

// The same field with a player who fights: the hero, an archer, keeps the
// slimes at a distance and shoots whenever one is in front of him; the
// companion fights as before. The two win.
TEST_F(DemoEndToEndTest, AHeroWhoFightsBeatsTheSlimes) {
  int fieldFlip = -1, wonFlip = -1, fallFlip = -1;
  onPoll_ = [&] {
    if (MapChanged() && lastMap_ == "Town" && fieldFlip < 0) At(25, SDL_SCANCODE_RIGHT, true);
    if (lastMap_ != "Field") return;
    if (fieldFlip < 0) {
      fieldFlip = flips_;
      At(0, SDL_SCANCODE_RIGHT, false);
    }
    if (wonFlip >= 0 || fallFlip >= 0) return;
    if (!g_ControlledChara) {
      fallFlip = flips_;
      Push(SDL_QUIT);
      return;
    }
    if (LivingMonsters() == 0) {
      wonFlip = flips_;
      Push(SDL_QUIT);
      return;
    }
    if (keys_.count(poll_) || keys_.count(poll_ + 1)) return;
    ArcherTurn(*g_ControlledChara);
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_EQ(fallFlip, -1);
  ASSERT_GE(wonFlip, 0);
}

// A visit: the hero buys two potions at the shop, opens the chest and takes
// the sword out, registers Fire in the first common slot and casts it at a
// slime through the camp menu, fights with the bow beside the companion and
// casts Fire once more with F1 until the slimes are down, walks back to the
// town, saves in slot 0 at the inn, loads it through the camp menu's system
// menu, saves again in slot 1 and quits through the system menu. Both slots,
// read back through the game's own loader, hold that game.
TEST_F(DemoEndToEndTest, AVisitBuysFightsSavesLoadsAndQuits) {
  using Keys = std::vector<SDL_Scancode>;
  const SDL_Scancode z = SDL_SCANCODE_Z, x = SDL_SCANCODE_X, down = SDL_SCANCODE_DOWN;
  enum Phase { kToShop, kUpToShop, kInShop, kDownFromShop, kToChest, kFacingChest, kInBox, kToField, kCasting, kFighting, kToTown, kToInn, kUpToInn, kInInn, kLoading, kSavingAgain, kQuitting } phase = kToShop;
  std::deque<Keys> answers;
  std::vector<std::string> windows;
  int lastWindowPoll = 0;
  int completionPoll = -1;
  CDib completion;
  SetWindowWatch([&](const CMessageWindow& w, bool waiting) {
    if (!waiting) return;
    lastWindowPoll = poll_;
    windows.push_back(WindowText(w));
    // The first save's completion, as shown before its key.
    if (phase == kInInn && windows.back().find("完了しました。") != std::string::npos) completionPoll = poll_ + 2;
    if (answers.empty()) return;
    int after = 3;
    for (SDL_Scancode key : answers.front()) {
      // An unknown key is a pause of the same length.
      if (key != SDL_SCANCODE_UNKNOWN) Tap(after, key);
      after += 3;
    }
    answers.pop_front();
  });
  const Keys pause(10, SDL_SCANCODE_UNKNOWN);
  int startExperience = -1, endExperience = -1, swordInBag = -1, swordInBox = -1, casts = -1, wonFlip = -1;
  int kills = -1, potions = -1, money = -1, wonMoney = -1, hotkeyCastsBefore = -1;
  std::string beforeSave, loaded;
  bool systemMenu = false;
  worldHook_ = [&](const char* name) { systemMenu = systemMenu || std::string(name) == "RunSystemMenu"; };
  onPoll_ = [&] {
    if (poll_ == completionPoll) {
      completion.Create(last_.GetWidth(), last_.GetHeight());
      last_.PlainStamp(&completion, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
    }
    const bool changed = MapChanged();
    CChara* hero = FindRegisteredChara(1);
    if (!hero) return;
    int hx, hy, level;
    hero->GetCellPos(hx, hy, level);
    switch (phase) {
      case kToShop:
        if (changed) {
          startExperience = static_cast<int>(hero->GetStatus(kExperience));
          At(25, SDL_SCANCODE_RIGHT, true);
        }
        if (hx == 4 && !hero->IsStepping()) {
          At(0, SDL_SCANCODE_RIGHT, false);
          At(3, SDL_SCANCODE_UP, true);
          phase = kUpToShop;
        }
        break;
      case kUpToShop:
        // On (4, 3) facing the shopkeeper on (4, 2).
        if (hy != 3 || hero->IsStepping()) break;
        At(0, SDL_SCANCODE_UP, false);
        // Buy; the potion; buy it; two; the receipt; out of the goods and the shop.
        answers = {{z}, {z}, {z}, {SDL_SCANCODE_2, SDL_SCANCODE_RETURN}, {z}, {x}, {x}};
        Tap(5, z);
        phase = kInShop;
        break;
      case kInShop:
        // Back in play once no window has waited for a while.
        if (!answers.empty() || poll_ - lastWindowPoll < 30) break;
        At(20, down, true);
        phase = kDownFromShop;
        break;
      case kDownFromShop:
        if (hy != 6 || hero->IsStepping()) break;
        potions = hero->GetBag()->Count(Item(demo::kPotion));
        money = hero->GetBag()->GetMoney();
        At(0, down, false);
        At(3, SDL_SCANCODE_RIGHT, true);
        phase = kToChest;
        break;
      case kToChest:
        if (hx == 9 && !hero->IsStepping()) {
          At(0, SDL_SCANCODE_RIGHT, false);
          Tap(3, down);
          phase = kFacingChest;
        }
        break;
      case kFacingChest:
        // On (9, 7) facing the chest on (9, 8).
        if (hy != 7 || hero->IsStepping()) break;
        // The box's items; the sword; "取り出す"; out of the list and the screen.
        answers = {{z}, {z}, {down, down, down, down, z}, {x}, {x}};
        Tap(3, z);
        phase = kInBox;
        break;
      case kInBox:
        if (!answers.empty()) break;
        At(20, SDL_SCANCODE_RIGHT, true);
        phase = kToField;
        break;
      case kToField:
        if (!changed || lastMap_ != "Field") break;
        At(0, SDL_SCANCODE_RIGHT, false);
        // The camp menu's magic; Fire; "ホットキーに登録"; "共通"; "< 1>";
        // the note that it is registered; back up to "唱える"; the first
        // slime, once the camera has glided to it.
        answers = {{down, z}, {z}, {down, down, z}, {z}, {z}, {z}, {SDL_SCANCODE_UP, SDL_SCANCODE_UP, z}, pause};
        answers.back().push_back(z);
        Tap(25, x);
        phase = kCasting;
        break;
      case kCasting:
        if (answers.empty() && hero->GetStatus(kMagic) < hero->GetStatus(kMagicMax)) phase = kFighting;
        break;
      case kFighting:
        if (!g_ControlledChara) {
          Push(SDL_QUIT);
          phase = kQuitting;
        } else if (LivingMonsters() == 0) {
          wonFlip = flips_;
          At(10, SDL_SCANCODE_LEFT, true);
          phase = kToTown;
        } else if (!keys_.count(poll_) && !keys_.count(poll_ + 1) && answers.empty()) {
          if (hotkeyCastsBefore < 0 && HotkeyCastReady(*g_ControlledChara)) {
            // Fire from the first common slot; the first slime, once the
            // camera has glided to it.
            hotkeyCastsBefore = ProgramVariable("casts");
            answers = {pause};
            answers.back().push_back(z);
            Tap(0, SDL_SCANCODE_F1);
          } else {
            ArcherTurn(*g_ControlledChara);
          }
        }
        break;
      case kToTown:
        if (!changed || lastMap_ != "Town") break;
        At(0, SDL_SCANCODE_LEFT, false);
        endExperience = static_cast<int>(hero->GetStatus(kExperience));
        swordInBag = hero->GetBag()->Count(Item(demo::kSword));
        swordInBox = FindItemBox(1)->Count(Item(demo::kSword));
        casts = ProgramVariable("casts");
        kills = hero->GetStatusEx(0) + FindRegisteredChara(2)->GetStatusEx(0);
        beforeSave = FormatCounts(*hero);
        wonMoney = hero->GetBag()->GetMoney();
        At(20, SDL_SCANCODE_LEFT, true);
        phase = kToInn;
        break;
      case kToInn:
        if (hx != 8 || hero->IsStepping()) break;
        At(0, SDL_SCANCODE_LEFT, false);
        At(3, SDL_SCANCODE_UP, true);
        phase = kUpToInn;
        break;
      case kUpToInn:
        // On (8, 3) facing the innkeeper on (8, 2).
        if (hy != 3 || hero->IsStepping()) break;
        At(0, SDL_SCANCODE_UP, false);
        // Save; slot 0; the completion; out of the inn.
        answers = {{down, z}, {z}, {z}, {x}};
        Tap(5, z);
        phase = kInInn;
        break;
      case kInInn:
        if (!answers.empty() || poll_ - lastWindowPoll < 30) break;
        // The camp menu, back on its magic entry: the system entry; load;
        // slot 0; load it.
        answers = {{down, down, down, down, down, down, down, z}, {down, z}, {z}, {z}};
        phase = kLoading;
        break;
      case kLoading:
        // The camp menu opens once the action gauge is full again.
        if (answers.size() == 4 && poll_ % 30 == 0) Tap(0, x);
        if (!changed || lastMap_ != "Town") break;
        // The loaded game, where the save left it: before the innkeeper.
        loaded = Where(hero) + FormatCounts(*hero);
        // Save (the inn's cursor stayed on it); slot 1; the completion; out
        // of the inn.
        answers = {{z}, {down, z}, {z}, {x}};
        Tap(25, z);
        phase = kSavingAgain;
        break;
      case kSavingAgain:
        if (!answers.empty() || poll_ - lastWindowPoll < 30) break;
        // The camp menu, still on its system entry; quit.
        answers = {{z}, {down, down, z}};
        phase = kQuitting;
        break;
      case kQuitting:
        if (answers.size() == 2 && poll_ % 30 == 0) Tap(0, x);
        break;
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  SetWindowWatch({});
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_EQ(trace_.back(), "exit:0");
  EXPECT_LT(poll_, kRunaway);
  EXPECT_TRUE(systemMenu);
  ASSERT_EQ(phase, kQuitting) << ::testing::PrintToString(windows);
  EXPECT_GE(wonFlip, 0) << "the party fell";
  EXPECT_TRUE(answers.empty()) << ::testing::PrintToString(windows);
  EXPECT_EQ(potions, 3 + 2);
  EXPECT_EQ(money, 100 - 2 * 10);
  EXPECT_EQ(swordInBag, 1);
  EXPECT_EQ(swordInBox, 0);
  // One cast from the camp menu, one from the hotkey.
  ASSERT_GE(hotkeyCastsBefore, 1) << "the hotkey was never pressed";
  EXPECT_EQ(casts, hotkeyCastsBefore + 1) << ::testing::PrintToString(windows);
  EXPECT_GT(endExperience, startExperience);
  EXPECT_EQ(kills, 3);
  // The load gives back the saved game: the hero before the innkeeper with
  // what he carried.
  EXPECT_EQ(loaded, "8,3,1,1" + beforeSave);
  ExpectGolden(completion, "demo-inn-save-done.bmp");
  // The inn saved in slots 0 and 1.
  for (const char* slot : {"Local0000.ls", "Local0001.ls"}) EXPECT_TRUE(std::filesystem::exists(folder_ + slot)) << slot;

  // Both slots through the game's own loader.
  ClearAfterShutdown();
  ASSERT_TRUE(OpenProgramForChecks(folder_));
  // One new game in all, whatever was loaded since.
  LoadGlobalData();
  EXPECT_EQ(ProgramVariable("newGames"), 1);
  const SlotState first = ReadSlot(0);
  const SlotState second = ReadSlot(1);
  CloseProgramForChecks();
  // The party of two, the hero controlled.
  EXPECT_NE(first.game.find("chara 1 template 1 "), std::string::npos) << first.game;
  EXPECT_NE(first.game.find("chara 2 template 2 "), std::string::npos) << first.game;
  EXPECT_NE(first.game.find("controlled 1"), std::string::npos) << first.game;
  EXPECT_EQ(first.potions, 3 + 2);
  // The slimes' yield came on top of what the shop left.
  EXPECT_GT(wonMoney, money);
  EXPECT_EQ(first.money, wonMoney);
  EXPECT_EQ(first.swords, 1);
  EXPECT_EQ(first.chestSwords, 0);
  EXPECT_GT(first.heroExperience, startExperience);
  EXPECT_EQ(first.kills, 3);
  EXPECT_EQ(first.casts, casts);
  // Fire in the first common slot.
  EXPECT_EQ(first.commonKind, CShortcut::kMagic);
  EXPECT_EQ(first.commonId, demo::kFire);
  EXPECT_EQ(first.heroX, 8);
  EXPECT_EQ(first.heroY, 3);
  EXPECT_EQ(first.heroFacing, 1);
  // The second save changed nothing of the game.
  EXPECT_EQ(second.game, first.game);
  EXPECT_EQ(second.heroX, first.heroX);
  EXPECT_EQ(second.heroY, first.heroY);
  EXPECT_EQ(second.heroFacing, first.heroFacing);
}

}  // namespace
