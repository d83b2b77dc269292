// Casting by kind on the combat bench: the reach, the refusals (which leave
// screen, characters and events as they were), the three modes, the hits and
// recoveries, the drain of the single attack, the summon, the plain magic
// and the magic tool.

#include <algorithm>
#include <cmath>
#include <vector>

#include "WindowedWorld.h"
#include "game/world/ItemUse.h"
#include "game/world/MagicCast.h"
#include "game/world/MagicCastSteps.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"

namespace {

// The wand is an id in the item table, the others are ids in the magic table.
enum CastIds {
  kFire = 1, kBlaze = 2, kBolt = 3, kHeal = 4, kMend = 5, kCall = 6, kNoCall = 7, kPlain = 8, kBrief = 9, kWand = 40
};

class MagicCastTest : public WindowedWorldTest {
 protected:
  void ExtendCombatRecords() override {
    auto* fire = records.Add<CAreaAttackMagicData>(ScenarioTable::Magic, kFire, "Fire");
    // A minimum of 1 gives an inner radius of 0.5, which keeps the caster's own cell out of reach
    // while the foe one cell away is inside.
    fire->m_Reach = Reach(1, 3);
    fire->m_Angle = 90;
    fire->m_LifeCost = 3;
    fire->m_MagicCost = 5;
    fire->m_TrailBlend = 1;
    fire->m_ScreenEffect = 1;
    auto* blaze = records.Add<CAreaAttackMagicData>(ScenarioTable::Magic, kBlaze, "Blaze");
    // A minimum of 0 gives an inner radius of -1, so even the distance 0 of the caster lies in
    // range.
    blaze->m_Reach = Reach(0, 2);
    blaze->m_TargetEveryone = 1;
    auto* bolt = records.Add<CSingleAttackMagicData>(ScenarioTable::Magic, kBolt, "Bolt");
    bolt->m_Reach = Reach(1, 5);
    // This kind with a rate of 50 gives the caster half of the life the hit took.
    bolt->m_SpecialKind = 1;
    bolt->m_SpecialRate = 50.0f;
    bolt->m_TrailBlend = 2;
    records.Add<CHealMagicData>(ScenarioTable::Magic, kHeal, "Heal")->m_Reach = Reach(0, 3);
    records.Add<CAreaSupportMagicData>(ScenarioTable::Magic, kMend, "Mend")->m_Reach = Reach(0, 3);
    auto* call = records.Add<CSummonMagicData>(ScenarioTable::Magic, kCall, "Call");
    call->m_Chara.SetId(kFighter);
    call->m_Lifetime = 2;
    auto* brief = records.Add<CSummonMagicData>(ScenarioTable::Magic, kBrief, "Brief");
    brief->m_Chara.SetId(kFighter);
    brief->m_Lifetime = 0;
    // No character is set, so a cast of this magic has nobody to call and must be refused.
    records.Add<CSummonMagicData>(ScenarioTable::Magic, kNoCall, "NoCall");
    auto* plain = records.Magic(kPlain, "Plain");
    plain->m_MagicCost = 2;
    auto* wand = records.ItemOf<CMagicToolData>(kWand, "Wand", 1);
    // The wand brings its own magic, level and power, and being consumed makes a successful use
    // ask for the removal of one piece.
    wand->m_Magic.SetId(kFire);
    wand->m_Level = 1;
    wand->m_Power = 10;
    wand->m_Consumed = 1;
  }
  static MagicReach Reach(int minRange, int maxRange) {
    MagicReach reach;
    reach.minRange = minRange;
    reach.maxRange = maxRange;
    return reach;
  }
  // Events, trails and the blend mode are global and would reach into the next test. They are
  // cleared before the base class takes down the world, because an event refers to its user.
  void TearDown() override {
    ClearUseEvents();
    ClearTrails();
    g_TrailBlend = 0;
    WindowedWorldTest::TearDown();
  }
  CMagicData& Magic(int id) { return *Rec<CMagicData>(ScenarioTable::Magic, id); }
  // A full copy of the 640 x 480 pixels, since a later cast draws over the same screen.
  std::vector<std::uint32_t> Screen() const {
    return std::vector<std::uint32_t>(g_Screen->Pixels(), g_Screen->Pixels() + 640 * 480);
  }
  // A facing the foe one cell away, both with the magic hit rate given.
  void Ready(int hitRate) {
    // Setting up the arena anew restores life and position, so a loop can call this for each case
    // without carrying over damage.
    Arena(0);
    a->Status(kMagicHitRate) = static_cast<float>(hitRate);
    // 20 covers the dearest cost here, Fire's 5, and leaves a remainder the tests can check.
    a->Status(kMagic) = 20.0f;
  }
};

TEST(MagicReachTest, RadiiFromTheRanges) {
  EXPECT_FLOAT_EQ(MinimumRadius(1), 0.5f);
  EXPECT_FLOAT_EQ(MinimumRadius(0), -1.0f);
  // Half of the power 7.9 is 3.95, which would make 13.95, but the radius lands on a half cell.
  EXPECT_FLOAT_EQ(MaximumRadius(10, 50, 7.9f), 13.5f);
  EXPECT_FLOAT_EQ(MaximumRadius(0, 0, 0.0f), 0.0f);
  // A range that comes out at or below zero gives radius 0: -5 plus a tenth of 20 is -3.
  EXPECT_FLOAT_EQ(MaximumRadius(-5, 10, 20.0f), 0.0f);
}

TEST_F(MagicCastTest, RefusalsLeaveScreenCharactersAndEventsAsTheyWere) {
  struct Case {
    int magic;
    SDL_Scancode key;
    bool foeDown;  // knocked out: no target
    const char* text;  // in the last window that waited, or null
  };
  // The first two cases confirm with no target standing; the last two have a target but cancel, so
  // the last window is the one that was being asked.
  for (const Case& c : {Case{kFire, SDL_SCANCODE_Z, true, "射程内に標的がありません。"},
                        Case{kBolt, SDL_SCANCODE_Z, true, "射程内に標的がありません。"},
                        Case{kFire, SDL_SCANCODE_X, false, "Fire"},
                        Case{kBolt, SDL_SCANCODE_X, false, "攻撃対象"}}) {
    SCOPED_TRACE(c.magic);
    Ready(100);
    if (c.foeDown) t->Status(kLife) = 0.0f;
    // An unusual camera position makes a cast that moves the camera and fails to put it back
    // visible.
    g_CameraX = 11;
    g_CameraY = -7;
    const auto screen = Screen();
    const Bytes caster = Saved(*a), foe = Saved(*t);
    g_TrailBlend = 0;
    // Windows of the previous case would otherwise satisfy the text check below.
    watched.clear();
    ForgetKeys();
    TapRepeatedly(c.key);
    // Window coordinates of 0 or more make this a player's cast, which asks and waits for keys; -1
    // makes it a computer's.
    EXPECT_EQ(ExecuteMagic(Magic(c.magic), 2, 2, a, 1, 10.0f, false), 0);
    EXPECT_TRUE(Screen() == screen);
    EXPECT_EQ(Saved(*a), caster);
    EXPECT_EQ(Saved(*t), foe);
    EXPECT_EQ(CountUseEvents(), 0);
    EXPECT_EQ(g_TrailBlend, 0);
    EXPECT_EQ(g_CameraX, 11);
    EXPECT_EQ(g_CameraY, -7);
    // This has to stop the test when no window waited, because the next line reads the last entry.
    ASSERT_FALSE(watched.empty());
    EXPECT_NE(watched.back().find(c.text), std::string::npos) << watched.back();
    ClearMapCharas();
  }
}

TEST_F(MagicCastTest, AComputerCastOpensNoWindowAndRefusesSilently) {
  Ready(100);
  // With the foe knocked out, Fire has nobody in reach, the same refusal the player would be told
  // about in a window.
  t->Status(kLife) = 0.0f;
  EXPECT_EQ(ExecuteMagic(Magic(kFire), -1, -1, a, 1, 10.0f, false), 0);
  // The heal finds only its caster, at full life: nothing to do.
  EXPECT_EQ(ExecuteMagic(Magic(kHeal), -1, -1, a, 1, 10.0f, false), 0);
  EXPECT_EQ(ExecuteMagic(Magic(kMend), -1, -1, a, 1, 10.0f, false), 0);
  // This one is refused for want of a character to call, not for want of a target.
  EXPECT_EQ(ExecuteMagic(Magic(kNoCall), -1, -1, a, 1, 10.0f, false), 0);
  EXPECT_TRUE(watched.empty());
  EXPECT_EQ(flips_, 0);
  EXPECT_EQ(CountUseEvents(), 0);
}

TEST_F(MagicCastTest, APatternWithoutTrailsPresentsOneCloseFrame) {
  Ready(100);
  static_cast<CAreaAttackMagicData&>(Magic(kFire)).m_Pattern = 4;
  EXPECT_EQ(ExecuteMagic(Magic(kFire), -1, -1, a, 1, 10.0f, false), 1);
  // Seven pictures to glide there and seven back; the one between them is the close frame, shown
  // even though there are no trails to wait for.
  EXPECT_EQ(flips_, 7 + 1 + 7);
}

TEST_F(MagicCastTest, AreaAttackByModeHitsChargesAndPostsItsEvent) {
  struct Case {
    int x;
    bool fromItem;
    int hitRate;
    bool hit;
    bool charged;
  };
  // The cases are a player's hit, a computer's hit, a miss at rate 0 that is still charged, and an
  // item's cast that hits at rate 0 and costs nothing.
  for (const Case& c : {Case{0, false, 100, true, true}, Case{-1, false, 100, true, true},
                        Case{-1, false, 0, false, true}, Case{0, true, 0, true, false}}) {
    SCOPED_TRACE(c.x * 10 + c.fromItem + c.hitRate);
    Ready(c.hitRate);
    ForgetKeys();
    TapRepeatedly(SDL_SCANCODE_Z);
    flips_ = 0;
    EXPECT_EQ(ExecuteMagic(Magic(kFire), c.x, c.x, a, 1, 30.0f, c.fromItem), 1);
    EXPECT_EQ(t->GetStatus(kLife) < 100.0f, c.hit);
    // The action gauge is emptied by an item's cast too, although that one is free of life and
    // magic costs.
    EXPECT_EQ(a->GetStatus(kAction), 0.0f);
    // Fire costs 3 life and 5 magic, so 100 becomes 97 and 20 becomes 15.
    EXPECT_EQ(a->GetStatus(kLife), c.charged ? 97.0f : 100.0f);
    EXPECT_EQ(a->GetStatus(kMagic), c.charged ? 15.0f : 20.0f);
    // The blend of the magic stays set after the cast, while the trails themselves are gone.
    EXPECT_EQ(g_TrailBlend, 1);
    EXPECT_EQ(CountTrails(), 0);
    // Two glides of 7 pictures and the trail loop between them.
    EXPECT_GT(flips_, 14);
    // An event is posted for a miss as well, so it tells that the magic was cast and not that it
    // hit.
    auto event = TakeMagicUseEvent(&Magic(kFire));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetUser(), a);
    ClearMapCharas();
  }
}

TEST_F(MagicCastTest, MinimumRangeZeroWithTargetEveryoneHitsTheCasterToo) {
  Ready(100);
  // Both settings are needed: the range lets the caster's own cell in, and targeting everyone lets
  // in the caster's own side.
  EXPECT_EQ(ExecuteMagic(Magic(kBlaze), -1, -1, a, 1, 30.0f, false), 1);
  EXPECT_LT(a->GetStatus(kLife), 100.0f);
  EXPECT_LT(t->GetStatus(kLife), 100.0f);
}

TEST_F(MagicCastTest, TheBoltDrainsHalfTheLifeItTook) {
  Ready(100);
  // Starting at half life leaves room for the drain, which would not show on a full gauge.
  a->Status(kLife) = 50.0f;
  EXPECT_EQ(ExecuteMagic(Magic(kBolt), -1, -1, a, 1, 40.0f, false), 1);
  const float taken = 100.0f - t->GetStatus(kLife);
  ASSERT_GT(taken, 0.0f);
  EXPECT_NEAR(a->GetStatus(kLife), 50.0f + taken / 2, 1e-3);
  // The field counts damage, so life gained is negative.
  EXPECT_NEAR(a->frameLifeDamage, -taken / 2, 1e-3);
  EXPECT_EQ(g_TrailBlend, 2);
}

TEST_F(MagicCastTest, ABoltThatTookNothingDrainsNothingButStillShowsItsZero) {
  Ready(100);
  a->Status(kLife) = 50.0f;
  texts.clear();
  // The rate of 100 makes the bolt hit, and the power of 0 makes the hit worth nothing.
  EXPECT_EQ(ExecuteMagic(Magic(kBolt), -1, -1, a, 1, 0.0f, false), 1);
  // The drain sees the life the hit took (none), not the zero shown for it.
  EXPECT_EQ(a->GetStatus(kLife), 50.0f);
  EXPECT_EQ(a->frameLifeDamage, 0.0f);
  EXPECT_FLOAT_EQ(t->frameLifeDamage, 0.1f);
  // The target's "0" and nothing over the caster: the name only.
  std::vector<std::string> shown;
  for (const SpawnedText& s : texts) shown.push_back(s.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Bolt", "0"}));
}

TEST_F(MagicCastTest, TheBoltDarkensTowardsHalfInSevenPicturesAndBack) {
  Ready(100);
  Magic(kBolt).m_ScreenEffect = 1;
  // A grey background gives the darkening something to scale; on black, every picture would look
  // the same.
  g_BackColor = 0x808080;
  corners.clear();
  EXPECT_EQ(ExecuteMagic(Magic(kBolt), -1, -1, a, 1, 40.0f, false), 1);
  // The background colour is global, so it is put back before the checks that can end the test
  // early.
  g_BackColor = 0;
  // Guards the slices below: seven pictures at either end and at least two held between them.
  ASSERT_GT(corners.size(), 15u);
  // Grey 0x80 scaled by 255/256 ... 128/256, held behind the trails, and back.
  const std::vector<std::uint32_t> there(corners.begin(), corners.begin() + 7);
  const std::vector<std::uint32_t> back(corners.end() - 7, corners.end());
  EXPECT_EQ(there.front(), 0x7F7F7Fu);
  EXPECT_EQ(there.back(), 0x404040u);
  // Read backwards the values must rise, so the screen darkens without a step back.
  EXPECT_TRUE(std::is_sorted(there.rbegin(), there.rend()));
  for (auto it = corners.begin() + 7; it != corners.end() - 7; ++it) EXPECT_EQ(*it, 0x404040u);
  EXPECT_EQ(back.front(), 0x404040u);
  EXPECT_EQ(back.back(), 0x7F7F7Fu);
  EXPECT_TRUE(std::is_sorted(back.begin(), back.end()));
}

TEST_F(MagicCastTest, HealingRecoversAndAFullTargetStillShowsTheRecovery) {
  Ready(100);
  // The computer heals the nearest ally below half life: itself.
  a->Status(kLife) = 30.0f;
  // 30 is below half of 100, so the computer finds a target, and 15 of power brings it to 45.
  EXPECT_EQ(ExecuteMagic(Magic(kHeal), -1, -1, a, 1, 15.0f, false), 1);
  EXPECT_FLOAT_EQ(a->GetStatus(kLife), 45.0f);
  // The player picks the first (nearest) ally; at full life the loss shown
  // is the recovery, and -0.1 for a recovery of 0.
  a->Status(kLife) = 100.0f;
  TapRepeatedly(SDL_SCANCODE_Z);
  EXPECT_EQ(ExecuteMagic(Magic(kHeal), 0, 0, a, 1, 15.0f, false), 1);
  EXPECT_FLOAT_EQ(a->frameLifeDamage, -15.0f);
  EXPECT_EQ(ExecuteMagic(Magic(kMend), 0, 0, a, 1, 0.0f, false), 1);
  EXPECT_FLOAT_EQ(a->frameLifeDamage, -0.1f);
  EXPECT_FLOAT_EQ(a->GetStatus(kLife), 100.0f);
  EXPECT_FLOAT_EQ(t->GetStatus(kLife), 100.0f);
}

TEST_F(MagicCastTest, ASummonJoinsBehindItsCasterAndReplacesTheEarlierOne) {
  Ready(100);
  ASSERT_EQ(ExecuteMagic(Magic(kCall), -1, -1, a, 1, 10.0f, false), 1);
  // Kept to look at the first summon again after the second cast has replaced it.
  CChara* first = a->summoned;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->summoner, a);
  // Two seconds, less the pictures of the glide back, which count it down.
  EXPECT_EQ(first->summonLife, 60 - 7);
  EXPECT_EQ(first->GetGroup(), a->GetGroup());
  EXPECT_FALSE(first->IsRegistered());
  EXPECT_EQ(first->GetParty(), nullptr);
  EXPECT_TRUE(IsMapChara(first));
  // The summon shares its caster's cell and stands right after it in the cell's chain.
  EXPECT_EQ(a->GetCellLink()->Next()->GetChara(), first);
  EXPECT_EQ(first->GetStatus(kLife), first->GetStatus(kLifeMax));
  EXPECT_EQ(first->GetStatus(kAction), 0.0f);

  ASSERT_EQ(ExecuteMagic(Magic(kCall), -1, -1, a, 1, 10.0f, false), 1);
  EXPECT_NE(a->summoned, first);
  // The replaced summon is knocked out and its life set to 0, but it can still be read at this
  // point.
  EXPECT_EQ(first->GetStatusEx(1), 1);
  EXPECT_EQ(first->GetStatus(kLife), 0.0f);
  // Both casts posted an event, and neither has been taken yet.
  EXPECT_EQ(CountUseEvents(), 2);

  // A lifetime of 0 lives one frame: it is gone by the end of the cast.
  ASSERT_EQ(ExecuteMagic(Magic(kBrief), -1, -1, a, 1, 10.0f, false), 1);
  EXPECT_EQ(a->summoned, nullptr);
}

TEST_F(MagicCastTest, ThePlainMagicGlidesThereAndBackAndCharges) {
  Ready(100);
  const int trailBlend = g_TrailBlend = 2;
  EXPECT_EQ(ExecuteMagic(Magic(kPlain), -1, -1, a, 1, 10.0f, false), 1);
  // Seven there and seven back, with no picture between, unlike an attack pattern without trails.
  EXPECT_EQ(flips_, 14);
  EXPECT_EQ(a->GetStatus(kMagic), 18.0f);
  // A magic without trails leaves the blend mode as it found it.
  EXPECT_EQ(g_TrailBlend, trailBlend);
  EXPECT_NE(TakeMagicUseEvent(&Magic(kPlain)), nullptr);
}

TEST_F(MagicCastTest, AMagicToolCastsFreeAndNeverMissesAndACancelKeepsIt) {
  Ready(0);
  CItemData& wand = *Rec<CItemData>(ScenarioTable::Items, kWand);
  TapRepeatedly(SDL_SCANCODE_X);
  // A cancelled cast returns 0, without the flag that would remove the wand.
  EXPECT_EQ(UseItem(wand, 0, 0, a), 0);
  EXPECT_EQ(t->GetStatus(kLife), 100.0f);
  ForgetKeys();
  TapRepeatedly(SDL_SCANCODE_Z);
  // The foe is hit although the caster's hit rate is 0, and the result asks the caller to close
  // the menus and take one wand away.
  EXPECT_EQ(UseItem(wand, 0, 0, a), kItemUsedCloseMenus | kItemRemoveOne);
  EXPECT_LT(t->GetStatus(kLife), 100.0f);
  EXPECT_EQ(a->GetStatus(kMagic), 20.0f);
  // One use leaves two events, one for the wand and one for the magic it cast.
  EXPECT_NE(TakeItemUseEvent(&wand), nullptr);
  EXPECT_NE(TakeMagicUseEvent(&Magic(kFire)), nullptr);
}

}  // namespace
