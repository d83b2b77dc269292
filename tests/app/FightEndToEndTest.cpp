// The whole player in a fight: on the drawing scenario the hero meets two
// slimes. Confirm is pressed on every other poll, so the hero attacks
// whenever its gauge is full and every window is confirmed; once the first
// slime is gone the player turns the hero towards the second. The slimes
// poison the hero, fall, drop their jelly and money, and the hero levels up.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRig.h"
#include "BoxGlyphs.h"
#include "RenderScenario.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Combat.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Effects.h"
#include "game/world/ItemBag.h"
#include "game/world/MapCharas.h"
#include "support/GoldenRegion.h"

namespace {

constexpr const char* kFightScript = R"(
void Title() { NewGame(); }

mapfunc Start() {
  void* hero; void* a; void* b; int i;
  hero = CreateChara(1, 1);
  RegisterChara(1, hero);
  SetCharaGroup(hero, 1);
  PutChara(hero, 4, 4, -1, 2);
  SetCurrentChara(hero);
  SetRenderCenter((float)4.0, (float)4.0, (float)1.0);
  a = CreateChara(3, 1); SetCharaGroup(a, 2); PutChara(a, 7, 4, -1, 0);
  b = CreateChara(3, 1); SetCharaGroup(b, 2); PutChara(b, 4, 1, -1, 3);
  Randomize(7);
  for (i = 0; i < 600; i++) { PeekAllMessage(); NormalProcess(1); }
  SaveBitmap(-1, "shot.bmp");
  FlipScreen();
  ForceShutDown();
}
)";

enum FightIds { kHand = 1, kJelly = 1, kSting = 2, kPoison = 1, kHeroes = 1, kMonsters = 2, kSlime = 3 };

// Boxes for every glyph, and every code asked for kept with the number of
// frames presented before it, so the texts of each frame can be read back.
class CRecordingGlyphs : public CBoxGlyphs {
 public:
  explicit CRecordingGlyphs(std::vector<std::pair<int, unsigned>>* log, const int* presents)
      : log_(log), presents_(presents) {}
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    if (code != '|') log_->push_back({*presents_, code});
    return CBoxGlyphs::GetGlyph(code, glyph);
  }

 private:
  std::vector<std::pair<int, unsigned>>* log_;
  const int* presents_;
};

void AddFightRecords(CWorldRecords& records, CCharaData* hero) {
  records.Slot(kHand, "Hand");
  auto* heroes = records.Add<CGroupData>(ScenarioTable::Groups, kHeroes, "Heroes");
  auto* toMonsters = LinkChain<CGroupRelation>({kMonsters});
  toMonsters->m_Value = 2;
  heroes->m_Relations.Set(toMonsters);
  auto* monsters = records.Add<CGroupData>(ScenarioTable::Groups, kMonsters, "Monsters");
  auto* toHeroes = LinkChain<CGroupRelation>({kHeroes});
  toHeroes->m_Value = 2;
  monsters->m_Relations.Set(toHeroes);

  records.ItemOf<CItemData>(kJelly, "Jelly", 1);
  auto* poison = records.Disorder(kPoison, "Poison");
  poison->m_Label = "毒";
  poison->m_LabelColor = 0x80FF80;
  auto* effect = new CDisorderEffect();
  effect->m_Type = 0;
  effect->m_Value = -3.0f;
  poison->m_Effects.Set(effect);
  auto* limit = new CDisorderEndCondition();
  limit->m_Kind = 0;
  limit->m_Value = 5;
  poison->m_EndConditions.Set(limit);
  auto* sting = records.Equipment<CWeaponData>(kSting, "Sting", 1, {kHand});
  sting->m_Modifiers.Set(MakeModifier<CWeaponModifier>(5, 100.0f, kPoison));

  auto* slime = records.Add<CCharaData>(ScenarioTable::Charas, kSlime, "Slime");
  slime->m_LevelLimit = 1;
  slime->m_BagCapacity = 10;
  slime->m_Behaviour = 0;
  slime->m_SightRange = 6;
  slime->m_KnockDownText = "やられた";
  slime->m_Growth[kCurveLife] = CGrowthParam(30, 30, 1.0f);
  slime->m_Growth[kCurveDefense] = CGrowthParam(0, 0, 1.0f);
  slime->m_Growth[kCurveAttack] = CGrowthParam(10, 10, 1.0f);
  slime->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
  slime->m_Growth[kCurveExpYield] = CGrowthParam(100, 100, 1.0f);
  slime->m_Growth[kCurveMoneyYield] = CGrowthParam(20, 20, 1.0f);
  slime->m_EquipSlots.Set(LinkChain<CEquipSlotLink>({kHand}));
  auto* jelly = LinkChain<CItemStackData>({kJelly});
  jelly->m_DropChance = 100.0f;
  auto* weapon = LinkChain<CItemStackData>({kSting});
  jelly->SetNext(weapon);
  slime->m_Items.Set(jelly);
  slime->m_Forms.SetCounted(StandingForm(7));

  hero->m_LevelLimit = 10;
  hero->m_Growth[kCurveExperience] = CGrowthParam(0, 1350, 1.0f);
  hero->m_Growth[kCurveAttack] = CGrowthParam(40, 40, 1.0f);
  hero->m_Growth[kCurveDefense] = CGrowthParam(10, 10, 1.0f);
  hero->m_Growth[kCurveLife] = CGrowthParam(200, 200, 1.0f);
  hero->m_Growth[kCurveAction] = CGrowthParam(30, 30, 1.0f);
}

// What the last play frame shows of a character.
struct Seen {
  float life = 0;
  int knockOuts = 0, kills = 0, level = 0, money = 0, jelly = 0;
  float experience = 0;
  bool onCell = false, inMapList = false, ailing = false;
};

Seen See(CChara* c) {
  Seen s;
  s.life = c->GetStatus(kLife);
  s.knockOuts = c->GetStatusEx(1);
  s.kills = c->GetStatusEx(0);
  s.level = c->GetLevel();
  s.experience = c->GetStatus(kExperience);
  s.onCell = c->GetCellLink() != nullptr;
  s.inMapList = IsMapChara(c);
  s.ailing = c->GetDisorders() != nullptr;
  if (CItemBag* bag = c->GetBag()) {
    s.money = bag->GetMoney();
    s.jelly = bag->Count(Rec<CItemData>(ScenarioTable::Items, kJelly));
  }
  return s;
}

class FightEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    SetFontMaker({});
    SetPopupSpawnHook({});
    AppTest::TearDown();
  }
};

TEST_F(FightEndToEndTest, TheHeroBeatsTwoSlimesTakesTheirJellyAndLevelsUp) {
  CWorldRecords records;
  const RenderRecords map = AddRenderRecords(records);
  AddFightRecords(records, map.hero);
  ScenarioHeader header = RenderHeader();
  const float regen[] = {1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
  std::copy(std::begin(regen), std::end(regen), header.regenRates);
  const int numbers[] = {5, 150, 100, 150, 200, 1};  // the demo's combat numbers
  std::copy(std::begin(numbers), std::end(numbers), header.numbers);
  const std::string folder = WriteRenderScenario(dir_.Path() / "Fight", header, records, map, kFightScript);
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  int presents = 0;
  std::vector<std::pair<int, unsigned>> glyphs;
  SetFontMaker([&](const CFontRequest&) { return new CRecordingGlyphs(&glyphs, &presents); });
  std::vector<std::string> spawned;
  SetPopupSpawnHook([&](CPopupText& p) { spawned.push_back(p.text.GetText()); });

  // The map load drops the use events once, then every play step does:
  // the map function's first poll comes after the first drop.
  int clears = 0;
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "ClearUseEvents") ++clears;
  };
  int polls = 0, mapPolls = 0;
  bool turnNext = false, turned = false;
  int turnPoll = -1;
  SetInputFeeder([&](int) {
    ++polls;
    if (polls > 20000 && g_MainWindow) {
      CloseRunawayGame();
    }
    if (clears < 1 || !g_MainWindow) return;
    const auto send = &SendKeyToGame;
    send(SDL_SCANCODE_Z, mapPolls % 2 == 0);  // button 6
    if (turnNext && !turned) {
      send(SDL_SCANCODE_UP, true);  // button 1
      turned = true;
      turnPoll = mapPolls;
    } else if (turned && mapPolls == turnPoll + 1) {
      send(SDL_SCANCODE_UP, false);
    }
    ++mapPolls;
  });

  std::vector<CChara*> slimes;
  CChara* hero = nullptr;
  Seen heroAtStart;
  int poisonedWithLabel = 0, turnFrame = -1, lastFrame = -1;
  int heroXAtTurn = -1, heroYAtTurn = -1, heroDirAfterTurn = -1;
  Seen heroAtEnd, slimeAtEnd[2];
  CDib lastPlayFrame;
  SetPresentHook([&](const CDib& picture) {
    ++flipRun_;
    ++flips_;
    ++presents;
    if (clears < 2 || !g_ControlledChara) return;
    const int frame = clears - 2;
    if (frame >= 600) return;
    if (!hero) {
      hero = g_ControlledChara;
      for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
        if (e->GetChara() != hero) slimes.push_back(e->GetChara());
      }
    }
    if (frame == 0) heroAtStart = See(hero);
    // Poisoned, with the label floating above the head (the hero stands 3
    // levels tall) and near its column.
    float hx = 0, hy = 0, hh = 0;
    hero->GetPos(hx, hy, hh);
    for (CDisorderEntry* d = hero->GetDisorders(); d; d = d->Next()) {
      CPopupText* label = d->GetLabel();
      if (label && std::string(label->text.GetText()) == "毒" && label->h > hh + 3.0f &&
          std::abs(label->x - hx) < 1.0f && std::abs(label->y - hy) < 1.0f) {
        ++poisonedWithLabel;
      }
    }
    // The frame after the first slime's fall ends, the player turns.
    if (!turnNext) {
      for (CChara* s : slimes) {
        if (s->GetStatus(kLife) <= 0.0f && !s->GetCellLink()) {
          turnNext = true;
          turnFrame = frame;
          heroXAtTurn = hero->m_X;
          heroYAtTurn = hero->m_Y;
        }
      }
    } else if (turned && heroDirAfterTurn < 0) {
      heroDirAfterTurn = hero->m_Variant & 3;
      EXPECT_EQ(hero->m_X, heroXAtTurn);  // the slime stands in the way
      EXPECT_EQ(hero->m_Y, heroYAtTurn);
    }
    if (frame == 599 && frame != lastFrame) {
      heroAtEnd = See(hero);
      for (int i = 0; i < 2 && i < static_cast<int>(slimes.size()); ++i) slimeAtEnd[i] = See(slimes[i]);
      lastPlayFrame.Create(640, 480);
      picture.PlainStamp(&lastPlayFrame, 0, 0, 0, 0, 640, 480);
    }
    lastFrame = frame;
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  ASSERT_EQ(lastFrame, 599);
  ASSERT_EQ(slimes.size(), 2u);

  // Both slimes are knocked out once, off the map but still in its list.
  for (const Seen& s : slimeAtEnd) {
    EXPECT_EQ(s.life, 0.0f);
    EXPECT_EQ(s.knockOuts, 1);
    EXPECT_FALSE(s.onCell);
    EXPECT_TRUE(s.inMapList);
  }
  // The hero won: two kills, their money and jelly, the experience of both
  // and the level it brings, and the poison worn off.
  EXPECT_GT(heroAtEnd.life, 0.0f);
  EXPECT_EQ(heroAtEnd.kills, 2);
  EXPECT_EQ(heroAtEnd.money - heroAtStart.money, 40);
  EXPECT_EQ(heroAtEnd.jelly, 2);
  EXPECT_GE(heroAtEnd.experience - heroAtStart.experience, 200.0f - 1e-3f);
  EXPECT_GE(heroAtEnd.level, 2);
  EXPECT_FALSE(heroAtEnd.ailing);
  EXPECT_GT(poisonedWithLabel, 0);
  EXPECT_GE(turnFrame, 0);
  EXPECT_EQ(heroDirAfterTurn, 1);  // facing -y, towards the second slime
  EXPECT_EQ(std::count(spawned.begin(), spawned.end(), std::string("やられた")), 2);

  // The texts drawn, frame by frame: each window's text shows in a run of
  // frames while it waits; two drop windows and one level-up window per
  // level gained.
  auto windows = [&](const std::string& text) {
    std::vector<std::string> perFrame;
    for (const auto& [frame, code] : glyphs) {
      if (frame >= static_cast<int>(perFrame.size())) perFrame.resize(frame + 1);
      if (code > 0xFF) perFrame[frame] += static_cast<char>(code >> 8);
      perFrame[frame] += static_cast<char>(code & 0xFF);
    }
    int runs = 0;
    bool inRun = false;
    for (const std::string& f : perFrame) {
      const bool shown = f.find(text) != std::string::npos;
      runs += shown && !inRun;
      inRun = shown;
    }
    return runs;
  };
  EXPECT_EQ(windows("Heroは『Jelly』を獲得しました。"), 2);
  for (int level = 2; level <= heroAtEnd.level; ++level) {
    EXPECT_EQ(windows("Heroのレベルが" + std::to_string(level) + "になりました。"), 1) << level;
  }
  EXPECT_EQ(windows("Heroのレベルが" + std::to_string(heroAtEnd.level + 1)), 0);

  // "shot.bmp" is the last play frame; its centre is the golden, with no
  // floating text left by then.
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  ASSERT_TRUE(lastPlayFrame.HasSize(640, 480));
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += (shot.Row(y)[x] & 0xFFFFFF) != (lastPlayFrame.Row(y)[x] & 0xFFFFFF);
  }
  EXPECT_EQ(differing, 0);
  ExpectRegionMatchesGolden(shot, 192, 112, 256, 256, "render/fight-end-to-end");

  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("shot.bmp");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
