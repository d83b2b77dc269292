// The behaviours of the thinking table that keep their distance, flee while
// fighting back, or stand and fight: what one frame of thought does with an
// enemy in sight (10 cells), and how often each rolls for its magic.

#include "CombatFixture.h"
#include "scenario/MagicData.h"

namespace {

constexpr int kCalm = 50;  // a plain magic: learned, never cast by thought

class ThinkingBehaviourTest : public CombatTest {
 protected:
  void ExtendCombatRecords() override { records.Magic(kCalm, "Calm"); }
  // T of behaviour b on (tx, 3) facing dir, the enemy A on (ax, 3).
  void Place(int b, int tx, int dir, int ax, bool fullGauge) {
    Rec<CCharaData>(ScenarioTable::Charas, kFoe)->m_Behaviour = b;
    a = Put(kFighter, ax, 3, 2, kFaction1);
    t = Put(kFoe, tx, 3, dir, kFaction2);
    t->Status(kAction) = fullGauge ? t->GetStatus(kActionMax) : 0.0f;
  }
  int Think(std::uint32_t seed) {
    SeedRandom(seed);
    t->ThinkAI();
    return Drawn(seed);
  }
  // A seed whose first draw gives 0 to RandInt(n), and not to RandInt(other)
  // when other is given.
  static std::uint32_t SeedRolling(int n, int other = 0) {
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
      SeedRandom(seed);
      const int roll = RandInt(n);
      SeedRandom(seed);
      if (roll == 0 && (other == 0 || RandInt(other) != 0)) return seed;
    }
    ADD_FAILURE() << "no seed";
    return 1;
  }
};

TEST_F(ThinkingBehaviourTest, EachBehaviourMovesAndFightsByItsRow) {
  struct Case {
    const char* what;
    int behaviour, tx, dir, ax;
    bool fullGauge;
    int draws;  // the magic roll, and three for a hit
    bool steps;
    int facing;
    bool hits;
  };
  const Case cases[] = {
      {"1 flees from 2 cells (within 0.4 of its sight)", 1, 3, 0, 1, false, 1, true, 2, false},
      {"1 stays at 5 cells (within 0.6), facing the enemy", 1, 5, 2, 0, false, 1, false, 0, false},
      {"0 approaches from 5 cells", 0, 5, 2, 0, false, 1, true, 0, false},
      {"2 hits beside its enemy with a full gauge", 2, 3, 0, 2, true, 4, false, 0, true},
      {"2 flees with an empty gauge", 2, 3, 0, 2, false, 1, true, 2, false},
      {"4 stays at 2 cells", 4, 3, 2, 1, false, 1, false, 2, false},
      {"4 turns and hits beside its enemy", 4, 3, 2, 2, true, 4, false, 0, true},
      {"6 stays at 2 cells", 6, 3, 2, 1, false, 1, false, 2, false},
      {"6 turns and hits beside its enemy", 6, 3, 2, 2, true, 4, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.behaviour, c.tx, c.dir, c.ax, c.fullGauge);
    EXPECT_EQ(Think(11), c.draws);
    EXPECT_EQ(t->target, a);
    EXPECT_EQ(t->IsStepping(), c.steps);
    EXPECT_EQ(t->m_Variant & 3, c.facing);
    EXPECT_EQ(a->GetStatus(kLife) < 100.0f, c.hits);
    ClearMapCharas();
  }
}

TEST_F(ThinkingBehaviourTest, BehaviourOneRollsForMagicOneInTenAndTheOthersOneInForty) {
  // A roll of 0 picks one of the learned magic (one draw more); the plain
  // magic picked is never cast, so nothing else changes.
  const std::uint32_t tenth = SeedRolling(10, 40), fortieth = SeedRolling(40);
  struct Case {
    int behaviour;
    std::uint32_t seed;
    int draws;
  };
  for (const Case& c : {Case{1, tenth, 2}, Case{0, tenth, 1}, Case{2, tenth, 1}, Case{4, tenth, 1},
                        Case{6, tenth, 1}, Case{0, fortieth, 2}, Case{6, fortieth, 2}}) {
    SCOPED_TRACE(c.behaviour * 1000000 + static_cast<int>(c.seed));
    Place(c.behaviour, 3, 2, 1, false);
    ASSERT_EQ(t->GainMagic(Rec<CMagicData>(ScenarioTable::Magic, kCalm)), 0);
    EXPECT_EQ(Think(c.seed), c.draws);
    ClearMapCharas();
  }
}

}  // namespace
