// Consumables on the combat bench with a party of two and a reach of 3: the
// target rules and their texts, revival, percent recovery, the frame counts
// of the presentations and the ailments.

#include <string>

#include "WindowedWorld.h"
#include "game/world/DisorderEntry.h"
#include "game/world/ItemConsumable.h"
#include "game/world/ItemUse.h"
#include "game/world/UseEvents.h"
#include "scenario/ItemData.h"

namespace {

// Runs UseItem on five consumable records and checks the flags it returns together with what it
// leaves behind: life and magic, the action gauge, the posted use event, the ailment list and the
// window texts. The fixture supplies the records and the reach, and Party sets up a user and a
// member. Key presses are queued before UseItem is called, because the call runs its windows to
// their end before it returns. Tests that place a single character leave the party out, which
// makes the user the target.
enum PotionIds { kPotion = 40, kTonic = 41, kPhoenix = 42, kVenom = 43, kAntidote = 44 };

class ConsumableTest : public WindowedWorldTest {
 protected:
  void ExtendCombatRecords() override {
    auto* potion = records.ItemOf<CConsumableData>(kPotion, "Potion", 1);
    potion->m_LifeRecovery = 20;
    potion->m_MagicRecovery = 5;
    auto* tonic = records.ItemOf<CConsumableData>(kTonic, "Tonic", 1);
    tonic->m_LifeRecovery = 50;
    tonic->m_InPercent = 1;
    // An item that is not consumed gives a result without kItemRemoveOne, so the tonic returns
    // kItemUsedCloseMenus alone.
    tonic->m_Consumed = 0;
    auto* phoenix = records.ItemOf<CConsumableData>(kPhoenix, "Phoenix", 1);
    phoenix->m_Revive = 1;
    phoenix->m_LifeRecovery = 10;
    auto* venom = records.ItemOf<CConsumableData>(kVenom, "Venom", 1);
    venom->m_Ailments.Set(LinkChain<CDisorderChance>({kSting}));
    auto* antidote = records.ItemOf<CConsumableData>(kAntidote, "Antidote", 1);
    auto* cure = LinkChain<CDisorderChance>({kSting});
    // A negative chance cures: at -100 the antidote takes off the same ailment the venom puts on.
    cure->m_Chance = -100;
    antidote->m_Ailments.Set(cure);
  }
  void SetUp() override {
    WindowedWorldTest::SetUp();
    // The chances were linked by id, so they must be resolved to the ailment records before an
    // item can inflict or cure anything.
    for (int id : {kVenom, kAntidote}) Item(id).m_Ailments.Head()->ResolveAll();
    g_Scenario->m_Numbers[5].value = 3;
  }
  void TearDown() override {
    // Some tests post events without taking them; left behind, they would upset the tests that
    // expect a count of 0.
    ClearUseEvents();
    WindowedWorldTest::TearDown();
  }
  CConsumableData& Item(int id) { return *Rec<CConsumableData>(ScenarioTable::Items, id); }
  // User A on (0, 0) and member B, both registered and in one party.
  void Party(int bx, int by) {
    a = Put(kFighter, 0, 0, 2, kFaction1);
    b = Put(kFighter, bx, by, 2, kFaction1);
    RegisterChara(1, a);
    RegisterChara(2, b);
    auto* party = new CParty("P");
    a->SetParty(party, true);
    b->SetParty(party, true);
    // The gauge starts full so that a use, which empties it, can be told from a refusal, which
    // leaves it alone.
    a->Status(kAction) = a->GetStatus(kActionMax);
  }
  // The member choice: the cursor starts on the user; down once picks B.
  void PickB() {
    // Both times count from the current poll, so the helper also works after earlier windows have
    // used up polls. The cursor has moved by the time the first confirm comes.
    Tap(polls_ + 1, SDL_SCANCODE_DOWN);
    TapRepeatedly(SDL_SCANCODE_Z, polls_ + 5);
  }
  bool Said(const std::string& text) const {
    for (const auto& w : watchedText) {
      if (w.find(text) != std::string::npos) return true;
    }
    return false;
  }
  CChara* b = nullptr;
};

TEST_F(ConsumableTest, PercentRecoveryOnAMemberInReachShowsAGain) {
  Party(3, 1);  // 3.16 cells away, within 3.5
  b->Status(kLife) = 10.0f;
  PickB();
  // The percentage is not taken from current life: half of 10 would add only 5, but the gain is
  // 50. Recovery is recorded as negative damage.
  EXPECT_EQ(UseItem(Item(kTonic), 1, 1, a), kItemUsedCloseMenus);
  EXPECT_FLOAT_EQ(b->GetStatus(kLife), 60.0f);
  EXPECT_FLOAT_EQ(b->frameLifeDamage, -50.0f);
  EXPECT_EQ(a->GetStatus(kAction), 0.0f);
  EXPECT_NE(TakeItemUseEvent(&Item(kTonic)), nullptr);
}

TEST_F(ConsumableTest, RefusalsChangeNothing) {
  struct Case {
    int item;
    int bx, by;
    float bLife;
    bool bOnCell;
    int reach;
    const char* text;
  };
  // Reach is tested with half a cell to spare: (3, 2) is 3.61 cells away, beyond 3.5, and with a
  // reach of 0 even the neighbour at distance 1 is too far. The other cases are a potion for a
  // fallen member, a revival of a living one, and a revival while the fallen member is still on
  // its cell.
  for (const Case& c : {Case{kPotion, 3, 2, 50, true, 3, "距離が遠すぎます。"},
                        Case{kPotion, 1, 0, 50, true, 0, "距離が遠すぎます。"},
                        Case{kPotion, 1, 0, 0, false, 3, "です。"},
                        Case{kPhoenix, 1, 0, 50, true, 3, "ではありません。"},
                        Case{kPhoenix, 1, 0, 0, true, 3, "Phoenixを使用するためには、しばらく待つ必要があります。"}}) {
    SCOPED_TRACE(c.text);
    Party(c.bx, c.by);
    g_Scenario->m_Numbers[5].value = c.reach;
    b->Status(kLife) = c.bLife;
    if (!c.bOnCell) b->LeaveCells(3);
    // Taken after life and cell are set, so that any difference comes from UseItem.
    const Bytes before = Saved(*b);
    watched.clear();
    watchedText.clear();
    // Drops the presses queued for the previous case, which would otherwise mix with those of the
    // next PickB.
    ForgetKeys();
    PickB();
    EXPECT_EQ(UseItem(Item(c.item), 1, 1, a), 0);
    EXPECT_TRUE(Said(c.text)) << (watched.empty() ? "" : watched.back());
    EXPECT_EQ(Saved(*b), before);
    EXPECT_EQ(a->GetStatus(kAction), a->GetStatus(kActionMax));
    EXPECT_EQ(CountUseEvents(), 0);
    ClearMapCharas();
    ClearRegisteredCharas();
  }
}

TEST_F(ConsumableTest, ACancelledChoiceGivesZero) {
  Party(1, 0);
  TapRepeatedly(SDL_SCANCODE_X);
  EXPECT_EQ(UseItem(Item(kPotion), 1, 1, a), 0);
  EXPECT_EQ(a->GetStatus(kAction), a->GetStatus(kActionMax));
  // Frames were shown, so the zero comes from cancelling the choice and not from an earlier exit.
  EXPECT_EQ(flips_ > 0, true);
  EXPECT_EQ(CountUseEvents(), 0);
}

TEST_F(ConsumableTest, RevivalBringsAFallenMemberOntoTheUsersCell) {
  // The member fell 7.07 cells away, well beyond the reach, and is still revived: once it is off
  // its cell, distance does not refuse the revival.
  Party(5, 5);
  b->Status(kLife) = 0.0f;
  b->LeaveCells(3);  // the fall has ended
  PickB();
  EXPECT_EQ(UseItem(Item(kPhoenix), 1, 1, a), kItemUsedCloseMenus | kItemRemoveOne);
  // One point more than the 10 the item recovers, starting from a life of 0.
  EXPECT_FLOAT_EQ(b->GetStatus(kLife), 11.0f);
  EXPECT_EQ(b->GetFall(), 1.0f);
  EXPECT_EQ(b->m_X, 0);
  EXPECT_EQ(b->m_Y, 0);
  EXPECT_EQ(b->GetHeightLevel(), a->GetHeightLevel());
  ASSERT_TRUE(b->IsOnCell());
  EXPECT_EQ(b->GetCellLink()->GetListHead(), a->GetCellLink()->GetListHead());
  EXPECT_TRUE(IsMapChara(b));
  EXPECT_EQ(b->target, nullptr);
}

TEST_F(ConsumableTest, WithoutAPartyTheUserIsTheTargetAndRevivalIsRefused) {
  a = Put(kFighter, 0, 0, 2, kFaction1);
  TapRepeatedly(SDL_SCANCODE_Z);
  EXPECT_EQ(UseItem(Item(kPhoenix), 1, 1, a), 0);
  EXPECT_TRUE(Said("は編成されていません。"));
  a->Status(kLife) = 50.0f;
  a->Status(kMagic) = 0.0f;
  EXPECT_EQ(UseItem(Item(kPotion), 1, 1, a), kItemUsedCloseMenus | kItemRemoveOne);
  EXPECT_FLOAT_EQ(a->GetStatus(kLife), 70.0f);
  EXPECT_FLOAT_EQ(a->frameMagicDamage, -5.0f);
}

TEST_F(ConsumableTest, PresentationFramesByStyle) {
  a = Put(kFighter, 0, 0, 2, kFaction1);
  for (int style : {0, 1, 2, 3, 4}) {
    Item(kPotion).m_TargetMode = style;
    flips_ = 0;
    EXPECT_EQ(UseItem(Item(kPotion), 1, 1, a), kItemUsedCloseMenus | kItemRemoveOne);
    // Six frames are spent whatever the style, plus those of its animation: 46 for style 3, and
    // just 6 for style 4.
    EXPECT_EQ(flips_, 6 + ConsumableAnimationFrames(style)) << style;
  }
  EXPECT_EQ(ConsumableAnimationFrames(3), 40);
  EXPECT_EQ(ConsumableAnimationFrames(4), 0);
}

TEST_F(ConsumableTest, AnAilmentOnlyItemStillEmptiesTheGaugeAndPostsItsEvent) {
  a = Put(kFighter, 0, 0, 2, kFaction1);
  CDisorderData* sting = Rec<CDisorderData>(ScenarioTable::Disorders, kSting);
  a->Status(kAction) = 5.0f;
  EXPECT_EQ(UseItem(Item(kVenom), 1, 1, a), kItemUsedCloseMenus | kItemRemoveOne);
  EXPECT_NE(CEntryRefNode::Find(a->GetDisorders(), sting), nullptr);
  EXPECT_EQ(a->GetStatus(kAction), 0.0f);
  EXPECT_NE(TakeItemUseEvent(&Item(kVenom)), nullptr);
  // The gauge is still at 0 from the venom, so an empty gauge does not stop UseItem.
  EXPECT_EQ(UseItem(Item(kAntidote), 1, 1, a), kItemUsedCloseMenus | kItemRemoveOne);
  EXPECT_EQ(CEntryRefNode::Find(a->GetDisorders(), sting), nullptr);
}

}  // namespace
