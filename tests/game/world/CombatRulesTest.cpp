// The rules of attacks, knock-back, knock-out and the fall, experience,
// loot, the per-frame update and ailments in play.

#include "CombatFixture.h"
#include "WindowedWorld.h"
#include "game/world/WorldCalls.h"
#include "scenario/MagicData.h"
#include "support/ConfirmKeys.h"

namespace {

using CombatRulesTest = CombatTest;

// Each refusal breaks one condition and restores it before the next, so that no other condition
// can be the cause. A refused attack must not spend the gauge.
TEST_F(CombatRulesTest, AttackRefusals) {
  Arena(0);
  // No enemy in front: false, the gauge stays full.
  a->PutAt(2, 3, -1, 0, 2);
  a->Status(kAction) = a->GetStatus(kActionMax);
  EXPECT_FALSE(a->Attack());
  EXPECT_EQ(a->GetStatus(kAction), a->GetStatus(kActionMax));
  // A faces +x again, so T is back in front and only the gauge or the flag can refuse the attack.
  a->PutAt(2, 3, -1, 2, 2);
  // A gauge below its maximum, or the cannot-attack flag.
  a->Status(kAction) = a->GetStatus(kActionMax) - 0.5f;
  EXPECT_FALSE(a->Attack());
  a->Status(kAction) = a->GetStatus(kActionMax);
  a->SetAilmentFlag(kCannotAttack, true);
  EXPECT_FALSE(a->Attack());
  a->SetAilmentFlag(kCannotAttack, false);
  // An ally in front, or a knocked-out enemy.
  t->SetGroup(FindGroup(kFaction1));
  EXPECT_FALSE(a->Attack());
  // T must be an enemy again here, or the next refusal would come from the alliance and not from
  // the knock-out.
  t->SetGroup(FindGroup(kFaction2));
  t->Status(kLife) = 0.0f;
  EXPECT_FALSE(a->Attack());
  EXPECT_EQ(a->GetStatus(kAction), a->GetStatus(kActionMax));
}

TEST_F(CombatRulesTest, KnockBackPushesAndTurnsUnlessTheCellIsOutside) {
  Arena(1);
  Wear(a, kPusher);
  SeedRandom(1);
  // The pusher's chance is 100, but its roll is still drawn, which makes the fourth number.
  ASSERT_TRUE(a->Attack());
  // Hit, damage, critical and the knock-back roll.
  EXPECT_EQ(Drawn(1), 4);
  int x, y, level;
  t->GetCellPos(x, y, level);
  EXPECT_TRUE(t->IsStepping());
  // The new cell is taken at once, from x = 3 to 4, while the slide is still running.
  EXPECT_EQ(t->m_X, 4);
  EXPECT_EQ(t->m_Variant & 3, 0);  // facing A

  ClearMapCharas();
  ClearRegisteredCharas();
  a = Put(kFighter, 5, 3, 2, kFaction1);
  Wear(a, kPusher);
  a->Status(kAction) = a->GetStatus(kActionMax);
  // Column 6 is the last of the 7, so the push would lead to x = 7. T then keeps its cell and
  // starts no step.
  t = Put(kFoe, 6, 3, 1, kFaction2);
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  EXPECT_EQ(t->m_X, 6);
  EXPECT_TRUE(t->IsOnCell());
  EXPECT_FALSE(t->IsStepping());
}

TEST_F(CombatRulesTest, AbsorptionGivesHalfTheDamageAsRecovery) {
  Arena(0);
  Wear(a, kLeech);
  // Half life leaves room for the recovery, which the maximum of 100 would otherwise cut off.
  a->Status(kLife) = 50.0f;
  texts.clear();
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  const float damage = t->frameLifeDamage;
  EXPECT_GT(damage, 0.0f);
  EXPECT_NEAR(a->GetStatus(kLife), 50.0f + damage / 2.0f, 1e-4);
  // A recovery is booked as negative damage, and this sign selects the recovery colour. The first
  // text is the damage on T, the second the gain on A.
  EXPECT_NEAR(a->frameLifeDamage, -damage / 2.0f, 1e-4);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].colour, CScenario::GetColorRecovery());
}

TEST_F(CombatRulesTest, TheFallLastsNineFramesAndTakesTheCharacterOffTheMap) {
  Arena(0);
  CChara* watcher = Put(kFighter, 5, 5, 0, kFaction1);
  watcher->target = t;
  t->Status(kLife) = 30.0f;
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  EXPECT_EQ(watcher->target, nullptr);  // a knock-out clears every target on it
  // The fall starts at 0.9 and lasts nine frames: after eight T still holds its cell, and the
  // ninth takes it off.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(t->IsOnCell());
  Frame();
  EXPECT_FALSE(t->IsOnCell());
  // T leaves its cell but stays in the map's list of characters. While it is knocked out, PutAt
  // refuses to place it again.
  EXPECT_TRUE(IsMapChara(t));
  EXPECT_EQ(t->GetStatus(kAction), 0.0f);
  EXPECT_FALSE(t->PutAt(3, 3, -1, 0, 2));
}

TEST_F(CombatRulesTest, AKnockOutIsCountedOnceAndTakesTheSummonedCreature) {
  Arena(0);
  CChara* creature = Put(kFoe, 5, 5, 0, kFaction2);
  t->summoned = creature;
  creature->summoner = t;
  // Life is written directly, without a hit, so it is the update that notices the knock-out. It
  // takes the creature along and cuts the creature's link to T.
  t->Status(kLife) = 0.0f;
  t->UpdateStatus();
  EXPECT_EQ(t->GetStatusEx(1), 1);
  EXPECT_EQ(creature->GetStatusEx(1), 1);
  EXPECT_EQ(creature->summoner, nullptr);
  // Neither another update nor a direct Die may count the same knock-out again.
  t->UpdateStatus();
  t->Die();
  EXPECT_EQ(t->GetStatusEx(1), 1);
}

TEST_F(CombatRulesTest, ExperienceFollowsTheDamageUpToTheLifeMaximum) {
  Arena(0);
  t->Status(kDefense) = 0.0f;
  // Only damage up to the life maximum earns experience: 500 counts as 100, and 100 of 100 life
  // gives the full yield of 100. Defence is 0 so that the damage arrives unreduced.
  t->TakeHit(500.0f, nullptr, a, false);
  EXPECT_FLOAT_EQ(a->GetStatus(kExperience), 100.0f);

  CChara* second = Put(kFoe, 5, 5, 0, kFaction2);
  second->Status(kDefense) = 0.0f;
  // Three thirds of the life give three thirds of the yield, which brings the total to 200. A
  // negative gain is ignored afterwards.
  for (int i = 0; i < 3; ++i) second->TakeHit(100.0f / 3.0f, nullptr, a, false);
  EXPECT_NEAR(a->GetStatus(kExperience), 200.0f, 1e-3);
  a->GainExp(-5.0f);
  EXPECT_NEAR(a->GetStatus(kExperience), 200.0f, 1e-3);
}

TEST_F(CombatRulesTest, DropsGoToTheAttackersBagWhenThereIsRoom) {
  auto* stack = LinkChain<CItemStackData>({kJelly});
  stack->m_Count = 3;
  stack->m_DropChance = 100.0f;
  // The stack is resolved and put on the template before Arena creates T, because a character
  // receives its starting items when it is made.
  stack->ResolveAll();
  Rec<CCharaData>(ScenarioTable::Charas, kFoe)->m_Items.Set(stack);
  Arena(0);
  CItemData* jelly = Rec<CItemData>(ScenarioTable::Items, kJelly);
  ASSERT_EQ(t->GetBag()->Count(jelly), 3);  // its starting items
  t->TakeHit(1000.0f, nullptr, a, false);
  EXPECT_EQ(a->GetBag()->Count(jelly), 3);
  EXPECT_EQ(t->GetBag()->Count(jelly), 0);

  // A bag with room for one: n is cut by whole division; no room, nothing.
  CChara* second = Put(kFoe, 5, 5, 0, kFaction2);
  // There is room for one more item, so one of the three jellies moves over: 3 + 1 = 4. The third
  // foe then finds the bag full and adds none.
  a->GetBag()->SetCapacity(a->GetBag()->GetLoad() + 1);
  second->TakeHit(1000.0f, nullptr, a, false);
  EXPECT_EQ(a->GetBag()->Count(jelly), 4);
  CChara* third = Put(kFoe, 5, 6, 0, kFaction2);
  third->TakeHit(1000.0f, nullptr, a, false);
  EXPECT_EQ(a->GetBag()->Count(jelly), 4);

  // Allies give no money and no drops, but the kill counts.
  const int money = a->GetBag()->GetMoney();
  CChara* friendly = Put(kFoe, 6, 6, 0, kFaction1);
  // With plenty of room again, only the alliance can explain the missing drops. The kill count of
  // 4 includes this ally.
  a->GetBag()->SetCapacity(1000);
  friendly->TakeHit(1000.0f, nullptr, a, false);
  EXPECT_EQ(a->GetBag()->GetMoney(), money);
  EXPECT_EQ(a->GetBag()->Count(jelly), 4);
  EXPECT_EQ(a->GetStatusEx(0), 4);
}

TEST_F(CombatRulesTest, TheUpdateRegeneratesAndClampsAndRecomputesARemoval) {
  Arena(0);
  Wear(t, kRegen);
  t->Status(kLife) = 50.0f;
  t->UpdateStatus();
  // One update restores a thirtieth of the modifier's value: 3 / 30 = 0.1.
  EXPECT_NEAR(t->GetStatus(kLife), 50.0f + 3.0f * 0.033333335f, 1e-5);

  // A removal before an attack is still recomputed.
  ASSERT_TRUE(t->AddDisorder(Rec<CDisorderData>(ScenarioTable::Disorders, kWeaken)));
  // The ailment's -5 shows at once, 40 - 5 = 35. Its removal leaves a recomputation pending, and
  // after the attack this is done and the attack is back at 40.
  EXPECT_EQ(t->GetStatus(kAttack), 35.0f);
  ASSERT_TRUE(t->RemoveDisorder(Rec<CDisorderData>(ScenarioTable::Disorders, kWeaken)));
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  EXPECT_FALSE(t->IsDirty());
  EXPECT_EQ(t->GetStatus(kAttack), 40.0f);
}

TEST_F(CombatRulesTest, AWeaponsAilmentTakesHoldOrIsBlockedBySeed) {
  struct Case {
    std::uint32_t seed;
    bool held;
  };
  // Both seeds use the same six draws, three more than a plain blow; only the outcome differs. The
  // stinger's chance is 100 and the ward blocks half, so the ward decides.
  for (Case k : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(k.seed);
    Arena(0);
    Wear(a, kStinger);
    Wear(t, kWard);
    SeedRandom(k.seed);
    ASSERT_TRUE(a->Attack());
    EXPECT_EQ(Drawn(k.seed), 6);
    // T has to survive for this check, since a knocked-out target receives no ailment at all.
    EXPECT_GT(t->GetStatus(kLife), 0.0f);
    EXPECT_EQ(t->GetDisorders() != nullptr, k.held);
    ClearMapCharas();
    ClearRegisteredCharas();
  }
  // A target knocked out by the same hit gets nothing.
  Arena(0);
  Wear(a, kStinger);
  t->Status(kLife) = 1.0f;
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  EXPECT_EQ(t->GetDisorders(), nullptr);
}

TEST_F(CombatRulesTest, APoisonLowersLifeEachUpdateAndKnocksOutForNobodysExperience) {
  // The effect is added to the shared record before T catches the ailment. Each update applies a
  // thirtieth of the value, -30 / 30 = -1, so life goes 2, 1, 0.
  auto* poison = Rec<CDisorderData>(ScenarioTable::Disorders, kSting);
  auto* effect = new CDisorderEffect();
  effect->m_Type = 0;
  effect->m_Value = -30.0f;
  poison->m_Effects.Set(effect);
  Arena(0);
  ASSERT_TRUE(t->AddDisorder(poison));
  t->Status(kLife) = 2.0f;
  t->UpdateStatus();
  EXPECT_NEAR(t->GetStatus(kLife), 1.0f, 1e-5);
  t->UpdateStatus();
  EXPECT_EQ(t->GetStatus(kLife), 0.0f);
  EXPECT_EQ(t->GetStatusEx(1), 1);
  // The knock-out also removes the ailments. No attacker is involved, so A gains nothing although
  // it is T's enemy.
  EXPECT_EQ(t->GetDisorders(), nullptr);
  EXPECT_EQ(a->GetStatus(kExperience), 0.0f);
}

}  // namespace

namespace {

// The learner gets its skill at level 2 and its magic at level 3, so a jump from 1 to 4 passes a
// level with each kind of learning and ends on one without.
class LevelUpTest : public WindowedWorldTest {
 protected:
  void ExtendCombatRecords() override {
    records.Skill(1, "Archery", 3);
    records.Magic(1, "Fire");
    auto* learner = Fighter(12, "L");
    learner->m_LevelLimit = 10;
    learner->m_Growth[kCurveExperience] = CGrowthParam(0, 900, 1.0f);
    learner->m_Growth[kCurveLife] = CGrowthParam(100, 1000, 1.0f);
    auto* skill = LinkChain<CSkillGrant>({1});
    skill->m_CharaLevel = 2;
    learner->m_Skills.Set(skill);
    auto* magic = LinkChain<CMagicGrant>({1});
    magic->m_CharaLevel = 3;
    learner->m_Magic.Set(magic);
  }
  void SetUp() override {
    WindowedWorldTest::SetUp();
    // The grants hold only ids until they are resolved, which needs the records that the base
    // SetUp puts in place.
    Rec<CCharaData>(ScenarioTable::Charas, 12)->m_Skills.Head()->ResolveAll();
    Rec<CCharaData>(ScenarioTable::Charas, 12)->m_Magic.Head()->ResolveAll();
    SetCharaCallHook([this](const char* name, CChara*) {
      // Drawing calls depend on how many frames the windows stay open, so they are kept out of the
      // list to make its order exact.
      if (std::string(name) != "DrawChip") calls.push_back(name);
    });    // The level-ups show the status screen, which waits for confirm.
    ConfirmEveryWait();
  }
  void TearDown() override {
    // The hook captures this fixture and must be gone before the fixture is.
    SetCharaCallHook({});
    WindowedWorldTest::TearDown();
  }
  std::vector<std::string> calls;
};

TEST_F(LevelUpTest, AJumpOfThreeLevelsAnnouncesEachLevelAndEachLearningOnce) {
  CChara* c = Put(12, 1, 1, 0, kFaction1);
  // Only the controlled character gets windows. The global is cleared further down, before the
  // second character levels up.
  g_ControlledChara = c;
  const CCharaData* data = c->GetData();
  const float life = c->GetStatus(kLife);
  // The current life grows by as much as the life curve rises between levels 1 and 4.
  const double lifeGain = data->m_Growth[kCurveLife].ValueAt(4, 10) - data->m_Growth[kCurveLife].ValueAt(1, 10);
  // The two detail windows wait for a key.
  TapRepeatedly(SDL_SCANCODE_Z);
  // One gain carries the total for level 4. The calls run: level 2 status, skill, level 3 status,
  // magic, level 4 status.
  c->GainExp(static_cast<float>(data->m_Growth[kCurveExperience].ValueAt(4, 10)));
  EXPECT_EQ(c->GetLevel(), 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowStatus", "SkillDetail", "ShowStatus", "MagicDetail", "ShowStatus"}));
  // Each level's status screen, and between them the detail windows with
  // the learned records' help texts.
  ASSERT_EQ(watched.size(), 5u);
  EXPECT_NE(watched[1].find("Archery"), std::string::npos);
  EXPECT_NE(watched[3].find("Fire"), std::string::npos);
  EXPECT_NEAR(c->GetStatus(kLife), life + static_cast<float>(lifeGain), 1e-2);
  EXPECT_EQ(c->GetSkillLevel(Rec<CSkillData>(ScenarioTable::Skills, 1)), 1);
  g_ControlledChara = nullptr;

  // A computer-controlled character levels up without any window.
  calls.clear();
  CChara* npc = Put(12, 2, 2, 0, kFaction2);
  // The same path without windows must still teach the magic on reaching level 3.
  npc->GainExp(static_cast<float>(data->m_Growth[kCurveExperience].ValueAt(3, 10)));
  EXPECT_EQ(npc->GetLevel(), 3);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(npc->KnowsMagic(Rec<CMagicData>(ScenarioTable::Magic, 1)));
}

}  // namespace
