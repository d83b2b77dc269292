// The thought of computer-controlled characters on a flat 7 x 7 map, each
// case with the number of values it took from the generator.

#include "CombatFixture.h"
#include "game/world/WorldCalls.h"
#include "scenario/MagicData.h"

namespace {

class ThinkingTest : public CombatTest {
 protected:
  CCharaData* FoeTemplate() { return Rec<CCharaData>(ScenarioTable::Charas, kFoe); }
  // T on (3, 3) facing dir with behaviour b, one enemy A on (x, y).
  void Pair(int b, int dir, int ax = 2, int ay = 3) {
    FoeTemplate()->m_Behaviour = b;
    a = Put(kFighter, ax, ay, 2, kFaction1);
    t = Put(kFoe, 3, 3, dir, kFaction2);
    t->Status(kAction) = t->GetStatus(kActionMax);
  }
  int Think(std::uint32_t seed = 11) {
    SeedRandom(seed);
    t->ThinkAI();
    return Drawn(seed);
  }
  static int Dir(const CChara* c) { return c->m_Variant & 3; }
};

TEST_F(ThinkingTest, BehaviourFiveStandsAndBehaviourThreeRuns) {
  Pair(5, 0);
  EXPECT_EQ(Think(), 0);
  EXPECT_EQ(t->target, a);
  EXPECT_FALSE(t->IsStepping());
  EXPECT_EQ(a->GetStatus(kLife), 100.0f);
  EXPECT_EQ(t->GetStatus(kAction), t->GetStatus(kActionMax));

  FoeTemplate()->m_Behaviour = 3;
  EXPECT_EQ(Think(), 0);
  EXPECT_TRUE(t->IsStepping());
  EXPECT_EQ(Dir(t), 2);  // away from A along x
  EXPECT_EQ(a->GetStatus(kLife), 100.0f);
}

TEST_F(ThinkingTest, BehaviourZeroTurnsAndHitsInTheSameFrame) {
  Pair(0, 2);
  // The magic roll, then the hit, damage and critical rolls.
  EXPECT_EQ(Think(), 4);
  EXPECT_EQ(Dir(t), 0);
  EXPECT_LT(a->GetStatus(kLife), 100.0f);
  EXPECT_EQ(t->GetStatus(kAction), 0.0f);
}

TEST_F(ThinkingTest, TheEarlierOfTwoEqualEnemiesIsChosenAndATargetAtTheSameDistanceStays) {
  Pair(5, 0, 2, 3);
  CChara* other = Put(kFighter, 4, 3, 0, kFaction1);
  EXPECT_EQ(Think(), 0);
  EXPECT_EQ(t->target, a);
  t->target = other;
  EXPECT_EQ(Think(), 0);
  EXPECT_EQ(t->target, other);
}

TEST_F(ThinkingTest, SightLimitsTheChoiceAndForgetsATargetBeyondIt) {
  FoeTemplate()->m_SightRange = 0;
  Pair(5, 0);
  Think();
  EXPECT_EQ(t->target, nullptr);

  // Sight 2 (limit 2.5): an old target at 4 is forgotten in the chase.
  ClearMapCharas();
  FoeTemplate()->m_SightRange = 2;
  Pair(0, 0, 0, 0);
  t->PutAt(3, 3, -1, 0, 2);
  a->PutAt(3, 0, -1, 0, 2);
  t->Status(kAction) = 0.0f;
  t->target = a;
  Think();
  EXPECT_EQ(t->target, nullptr);
}

TEST_F(ThinkingTest, FrozenOrBusyCharactersDoNotThink) {
  Pair(3, 0);
  t->SetFrozen(true);
  EXPECT_EQ(Think(), 0);
  EXPECT_EQ(t->target, nullptr);
  t->SetFrozen(false);
  t->QueueCommand(-1, 5, 1);
  EXPECT_EQ(Think(), 0);
  EXPECT_EQ(t->target, nullptr);
}

TEST_F(ThinkingTest, WithoutAnyoneToFollowItWandersOnceInFifteen) {
  // No enemy: behaviour 0, nothing to follow. RandInt(40) is not drawn
  // without a target; the attacks fail; RandInt(15) decides.
  FoeTemplate()->m_Behaviour = 0;
  t = Put(kFoe, 3, 3, 0, kFaction2);
  t->Status(kAction) = 0.0f;
  EXPECT_EQ(Think(), 1);
  EXPECT_FALSE(t->IsStepping());
}

}  // namespace

namespace {

class FollowingTest : public ThinkingTest {
 protected:
  // The controlled leader on (0, 3) and a member of its party on (x, y).
  void Party(int x, int y) {
    ASSERT_TRUE(RegisterParty(1, "P"));
    FoeTemplate()->m_Behaviour = 0;
    leader = Put(kFighter, 0, 3, 2, kFaction1);
    leader->SetParty(FindParty(1), true);
    g_ControlledChara = leader;
    t = Put(kFoe, x, y, 2, kFaction1);
    t->SetParty(FindParty(1), true);
    t->Status(kAction) = 0.0f;
  }
  CChara* leader = nullptr;
};

TEST_F(FollowingTest, AMemberFollowsAtDashSpeedFromFarAndWalkingFromNear) {
  struct Case {
    int x, mode;
  };
  for (Case k : {Case{5, 2}, Case{3, 1}}) {
    SCOPED_TRACE(k.x);
    Party(k.x, 3);
    EXPECT_EQ(Think(), 0);  // the same row: no axis to draw for
    EXPECT_TRUE(t->IsStepping());
    EXPECT_EQ(t->GetStepSpeedMode(), k.mode);
    EXPECT_EQ(Dir(t), 0);
    g_ControlledChara = nullptr;
    ClearMapCharas();
    ClearParties();
  }
}

TEST_F(FollowingTest, AMemberFollowsUpToTenCellsAndNotFromEleven) {
  FlatMap(13, 7, 1);
  // At 10 it dashes after the leader; at 11 only the one-in-fifteen roll is
  // drawn (seed 11 gives 74, not 0: no wander either).
  for (const auto& [x, follows] : {std::pair{10, true}, {11, false}}) {
    SCOPED_TRACE(x);
    Party(x, 3);
    EXPECT_EQ(Think(), follows ? 0 : 1);
    EXPECT_EQ(t->IsStepping(), follows);
    if (follows) {
      EXPECT_EQ(t->GetStepSpeedMode(), 2);
      EXPECT_EQ(Dir(t), 0);
    }
    g_ControlledChara = nullptr;
    ClearMapCharas();
    ClearParties();
  }
}

TEST_F(FollowingTest, AMemberOnTheLeadersCellStepsOff) {
  Party(0, 3);
  ASSERT_EQ(t->m_X, leader->m_X);
  Think();
  EXPECT_TRUE(t->IsStepping());
}

TEST_F(FollowingTest, ASummonedCreatureFollowsItsSummoner) {
  FoeTemplate()->m_Behaviour = 0;
  CChara* summoner = Put(kFighter, 0, 3, 2, kFaction1);
  t = Put(kFoe, 5, 3, 2, kFaction1);
  t->summoner = summoner;
  summoner->summoned = t;
  t->Status(kAction) = 0.0f;
  Think();
  EXPECT_TRUE(t->IsStepping());
  EXPECT_EQ(Dir(t), 0);
}

TEST_F(ThinkingTest, AnArcherBacksOffFromATargetTooClose) {
  Pair(0, 0, 2, 3);
  t->SetRanges(2, 6);
  t->Status(kAction) = 0.0f;
  Think();
  EXPECT_TRUE(t->IsStepping());
  EXPECT_EQ(Dir(t), 2);  // away from A
}

TEST_F(ThinkingTest, NoThoughtReachesACharacterThatIsGone) {
  ASSERT_TRUE(RegisterParty(1, "P"));
  CChara* leader = Put(kFighter, 0, 0, 2, kFaction1);
  leader->SetParty(FindParty(1), true);
  RegisterChara(1, leader);
  g_ControlledChara = leader;
  CChara* member = Put(kFighter, 1, 0, 2, kFaction1);
  member->SetParty(FindParty(1), true);
  RegisterChara(2, member);
  CChara* enemy = Put(kFoe, 3, 3, 0, kFaction2);
  member->target = enemy;
  member->Die();
  EXPECT_EQ(member->target, nullptr);
  // The map changes: the enemy is deleted, the member stays registered.
  ClearMapCharas();
  member->Status(kLife) = 50.0f;
  member->SetFall(1.0f);
  ASSERT_TRUE(member->PutAt(1, 0, -1, 2, 2));
  ASSERT_TRUE(leader->PutAt(0, 0, -1, 2, 2));
  member->ThinkAI();

  // A summoner deleted while its creature lives.
  CChara* summoner = Put(kFighter, 5, 5, 0, kFaction1);
  CChara* creature = Put(kFoe, 5, 6, 0, kFaction1);
  creature->summoner = summoner;
  summoner->summoned = creature;
  RemoveMapChara(summoner);
  EXPECT_EQ(creature->summoner, nullptr);
  creature->ThinkAI();
  g_ControlledChara = nullptr;
}

}  // namespace

namespace {

class ThinkingMagicTest : public ThinkingTest {
 protected:
  // Each cast finds nothing to do (no template, no target in reach) and is
  // refused without a draw, so the thought goes on to the attacks.
  void ExtendCombatRecords() override {
    records.Add<CSummonMagicData>(ScenarioTable::Magic, 1, "Summon");
    records.Add<CAreaSupportMagicData>(ScenarioTable::Magic, 2, "Support")->m_Reach = Unreachable();
    records.Add<CSingleAttackMagicData>(ScenarioTable::Magic, 3, "Bolt")->m_Reach = Unreachable();
  }
  static MagicReach Unreachable() {
    MagicReach reach;
    reach.minRange = 5;
    reach.maxRange = 0;
    return reach;
  }
  void TearDown() override {
    SetCharaCallHook({});
    ThinkingTest::TearDown();
  }
  // A seed whose first value makes RandInt(40) give 0.
  static std::uint32_t MagicSeed() {
    for (std::uint32_t s = 1;; ++s) {
      SeedRandom(s);
      if (RandInt(40) == 0) return s;
    }
  }
  int casts = 0;
};

TEST_F(ThinkingMagicTest, RefusedMagicIsNotCastAndTheThinkGoesOnToTheAttacks) {
  SetCharaCallHook([this](const char* name, CChara*) { casts += std::string(name) == "ExecuteMagic"; });
  struct Case {
    int magic;
    bool summoned;
    float life;
    bool cast;
  };
  for (Case k : {Case{1, true, 100, false}, Case{1, false, 100, true}, Case{2, false, 100, false},
                 Case{2, false, 40, true}, Case{3, false, 100, true}}) {
    SCOPED_TRACE(k.magic);
    Pair(0, 0);  // facing A: the attack follows
    ASSERT_EQ(t->GainMagic(Rec<CMagicData>(ScenarioTable::Magic, k.magic)), 0);
    CChara* creature = nullptr;
    if (k.summoned) {
      creature = Put(kFoe, 6, 6, 0, kFaction2);
      t->summoned = creature;
      creature->summoner = t;
    }
    t->Status(kLife) = k.life;
    casts = 0;
    const std::uint32_t seed = MagicSeed();
    // The magic roll, the pick among one, then hit, damage and critical.
    EXPECT_EQ(Think(seed), 5);
    EXPECT_EQ(casts, k.cast ? 1 : 0);
    EXPECT_LT(a->GetStatus(kLife), 100.0f);
    if (creature) {
      t->summoned = nullptr;
      creature->summoner = nullptr;
    }
    ClearMapCharas();
  }
}

TEST_F(ThinkingMagicTest, TheCannotUseMagicFlagStopsTheCastAfterTheSameDraws) {
  SetCharaCallHook([this](const char* name, CChara*) { casts += std::string(name) == "ExecuteMagic"; });
  Pair(0, 0);
  ASSERT_EQ(t->GainMagic(Rec<CMagicData>(ScenarioTable::Magic, 3)), 0);
  t->SetAilmentFlag(kCannotUseMagic, true);
  EXPECT_EQ(Think(MagicSeed()), 5);
  EXPECT_EQ(casts, 0);
}

}  // namespace
