// Ailments on a character: who is immune, the block roll, the counters, and
// what the ailments change at every recomputation.

#include "CharaFixture.h"

namespace {

using CharaDisorderTest = CharaTest;

// Seeds the generator itself, so the call leaves it that many draws past the given seed, whatever
// state it had before.
std::uint32_t SeedAfter(std::uint32_t seed, int draws) {
  SeedRandom(seed);
  for (int i = 0; i < draws; ++i) NextRandom();
  return GetRandomSeed();
}

// Adding an ailment that is already present keeps the single entry and starts its counters afresh.
// Once FixStatus has knocked the character out, both adding and removing are refused, although the
// poison is still on the list.
TEST_F(CharaDisorderTest, AKnockedOutCharacterTakesNoAilmentAndAPresentOneIsRefreshed) {
  auto c = Make(kBare, 1);
  ASSERT_TRUE(c->AddDisorder(Disorder(kPoison)));
  // Moves both counters off their starting values; otherwise the checks below could not tell a
  // refresh from an entry left alone.
  c->GetDisorders()->SetCounters(5, 1.0f);
  EXPECT_TRUE(c->AddDisorder(Disorder(kPoison)));
  EXPECT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_EQ(c->GetDisorders()->GetFramesLeft(), 300);
  EXPECT_EQ(c->GetDisorders()->GetDamageLeft(), -1.0f);
  c->FixStatus(1, 0.0f);
  EXPECT_FALSE(c->AddDisorder(Disorder(kTimed)));
  EXPECT_FALSE(c->RemoveDisorder(Disorder(kPoison)));
}

TEST_F(CharaDisorderTest, TagsDecideImmunity) {
  // The hero has the tagged attribute, the bare template none.
  struct Case {
    int disorder;
    bool hero, bare;
  };
  // Tagged refuses those who have its attribute, so the hero is immune. With tag mode 1 the tags
  // work the other way round and admit only those who have one. An empty tag list in that mode
  // therefore admits nobody.
  for (Case k : {Case{kTagged, false, true}, Case{kOnlyTagged, true, false}, Case{kNoTags, false, false}}) {
    EXPECT_EQ(Make(kHero, 1)->AddDisorder(Disorder(k.disorder)), k.hero) << k.disorder;
    EXPECT_EQ(Make(kBare, 1)->AddDisorder(Disorder(k.disorder)), k.bare) << k.disorder;
  }
}

// The shield blocks poison with a chance of 50. 16384 is half of 32768, so the two seeds put the
// first draw just below the boundary and exactly on it: 16383 is blocked, 16384 lets the ailment
// through. The draws are checked first, so a changed generator is not mistaken for a changed block
// rule.
TEST_F(CharaDisorderTest, TheBlockRollDecidesAtItsBoundary) {
  SeedRandom(25074);
  EXPECT_EQ(NextRandom(), 16383);
  SeedRandom(15040);
  EXPECT_EQ(NextRandom(), 16384);

  auto blocked = Make(kBare, 1);
  ASSERT_EQ(blocked->Equip(Item(kShield), blocked->GetBag()), 0);
  // Seeded right before the call, so that the block roll is the very draw checked above.
  SeedRandom(25074);
  EXPECT_FALSE(blocked->AddDisorder(Disorder(kPoison)));
  SeedRandom(15040);
  EXPECT_TRUE(blocked->AddDisorder(Disorder(kPoison)));
}

TEST_F(CharaDisorderTest, TheRollIsDrawnOnceEvenWithoutABlockChance) {
  auto c = Make(kBare, 1);
  SeedRandom(777);
  ASSERT_TRUE(c->AddDisorder(Disorder(kPoison)));
  EXPECT_EQ(GetRandomSeed(), SeedAfter(777, 1));
}

// Adding recomputes at once, but removing only marks the character dirty: attack stays 5 lower
// until RecalcStatus runs. Timed has no effects, so the whole difference comes from the poison.
TEST_F(CharaDisorderTest, NewAilmentsAreAppendedAndRemovalRecomputesLate) {
  auto c = Make(kBare, 1);
  const float attack = c->GetStatus(kAttack);
  ASSERT_TRUE(c->AddDisorder(Disorder(kTimed)));
  ASSERT_TRUE(c->AddDisorder(Disorder(kPoison)));
  EXPECT_EQ(c->GetDisorders()->GetDisorder()->GetId(), kTimed);
  EXPECT_EQ(c->GetDisorders()->Next()->GetDisorder()->GetId(), kPoison);
  EXPECT_EQ(c->GetStatus(kAttack), attack - 5);
  EXPECT_TRUE(c->RemoveDisorder(Disorder(kPoison)));
  EXPECT_TRUE(c->IsDirty());
  EXPECT_EQ(c->GetStatus(kAttack), attack - 5);
  EXPECT_FALSE(c->RemoveDisorder(Disorder(kPoison)));
  c->RecalcStatus();
  EXPECT_EQ(c->GetStatus(kAttack), attack);
}

// Clearing works where RemoveDisorder would refuse, and it restores attack without a separate
// RecalcStatus.
TEST_F(CharaDisorderTest, ClearingRecomputesAlsoForAKnockedOutCharacter) {
  auto c = Make(kBare, 1);
  const float attack = c->GetStatus(kAttack);
  ASSERT_TRUE(c->AddDisorder(Disorder(kPoison)));
  c->FixStatus(1, 0.0f);
  c->ClearDisorders();
  EXPECT_EQ(c->GetDisorders(), nullptr);
  EXPECT_EQ(c->GetStatus(kAttack), attack);
}

TEST_F(CharaDisorderTest, CountersAddUpTheirConditions) {
  struct Case {
    int disorder, frames;
    float damage;
  };
  // Conditions of one kind are summed, with 30 frames to each unit of time: Timed has 2 and 3, so
  // (2 + 3) * 30 = 150. A counter without a condition of its kind holds -1, as both do for Flags.
  for (Case k : {Case{kTimed, 150, 50.0f}, Case{kPoison, 300, -1.0f}, Case{kFlags, -1, -1.0f}}) {
    CDisorderEntry entry(Disorder(k.disorder));
    EXPECT_EQ(entry.GetFramesLeft(), k.frames) << k.disorder;
    EXPECT_EQ(entry.GetDamageLeft(), k.damage) << k.disorder;
  }
}

TEST_F(CharaDisorderTest, EffectTypesTwoToSevenChangeTheStatusAndEightToElevenSetTheFlags) {
  auto c = Make(kBare, 1);
  std::vector<float> before;
  for (int i = 0; i < kStatusCount; ++i) before.push_back(c->GetStatus(i));
  ASSERT_TRUE(c->AddDisorder(Disorder(kFlags)));  // effect n has type n and value n, 0 to 12
  // Each effect has a value of its own, so two mixed-up types would show as a wrong sum. Types 0,
  // 1 and 12 must leave every status alone, which is why the loop compares all of them and not
  // just the six changed here.
  std::vector<float> expected = before;
  expected[kActionMax] += 2;
  expected[kAttack] += 3;
  expected[kDefense] += 4;
  expected[kMagicPower] += 5;
  expected[kMagicDefense] += 6;
  expected[kSpeed] += 7;
  for (int i = 0; i < kStatusCount; ++i) EXPECT_EQ(c->GetStatus(i), expected[i]) << i;
  for (int flag = 0; flag < kAilmentFlagCount; ++flag) EXPECT_TRUE(c->GetAilmentFlag(flag)) << flag;
  c->ClearDisorders();
  for (int flag = 0; flag < kAilmentFlagCount; ++flag) EXPECT_FALSE(c->GetAilmentFlag(flag)) << flag;
  for (int i = 0; i < kStatusCount; ++i) EXPECT_EQ(c->GetStatus(i), before[i]) << i;
}

}  // namespace
