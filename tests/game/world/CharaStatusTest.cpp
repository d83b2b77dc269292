// The status recomputation: curve + fix + equipment + ailments, and the
// clamps; the fix, read and regeneration entry points.

#include "CharaFixture.h"

namespace {

using CharaStatusTest = CharaTest;

// EXPECT_EQ compares floats exactly, so the products keep their written order; regrouping the
// factors could round differently. A hit rate of 50 acts as a percentage, 80 * 50 % = 40, while
// attack and defence bonuses are added.
TEST_F(CharaStatusTest, WornItemsAndLoadedAmmunitionAddTheirBonuses) {
  auto c = Make(kHero, 5);
  EXPECT_EQ(c->GetStatus(kHitRate), 80.0f * 50 * 0.01f);
  EXPECT_EQ(c->GetStatus(kAttack), 50.0f + 10 + 3);
  EXPECT_EQ(c->GetStatus(kDefense), 25.0f + 5);
  EXPECT_EQ(c->GetMinRange(), 2);
  EXPECT_EQ(c->GetMaxRange(), 8);
  EXPECT_EQ(c->GetBag()->GetCapacity(), 22);  // 20 + 1.5 rounded away from zero
  EXPECT_EQ(c->GetBag()->GetBaseCapacity(), 20);
}

TEST_F(CharaStatusTest, TwoWeaponsInTwoSlotsMultiplyTheHitRate) {
  auto c = Make(kBare, 1);
  EXPECT_EQ(c->GetStatus(kHitRate), 80.0f);
  ASSERT_EQ(c->Equip(Item(kDagger), c->GetBag()), 0);
  EXPECT_EQ(c->GetStatus(kHitRate), 80.0f * 50 * 0.01f);
  ASSERT_EQ(c->Equip(Item(kDagger), c->GetBag()), 0);
  // The first dagger halves the rate from 80 to 40, the second halves it again to 20. The third
  // slot stays empty and is listed as 0.
  EXPECT_EQ(Worn(*c), (std::vector<int>{kDagger, kDagger, 0}));
  EXPECT_EQ(c->GetStatus(kHitRate), 80.0f * 50 * 0.01f * 50 * 0.01f);
  EXPECT_EQ(c->GetMinRange(), -1);
  EXPECT_EQ(c->GetMaxRange(), -1);
}

TEST_F(CharaStatusTest, CapacityModifiersRoundHalfAwayFromZeroEach) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kSplitArmor), c->GetBag()), 0);
  // The two modifiers are rounded one by one to +2 and -1 before they are added, which gives 21.
  EXPECT_EQ(c->GetBag()->GetCapacity(), 20 + 2 - 1);
}

TEST_F(CharaStatusTest, ClampsKeepSpeedMaximaAndGaugesInRange) {
  auto c = Make(kBare, 1);
  // Index 10 is the speed fix. The 40 asked for is cut to the upper limit of 30.
  c->FixStatus(10, 40.0f);
  EXPECT_EQ(c->GetStatus(kSpeed), 30.0f);
  EXPECT_EQ(c->GetStatus(kMagicMax), 0.0f);
  c->FixStatus(3, -100.0f);
  c->FixStatus(4, -1000.0f);
  // The action and life maxima stop at 0.1 instead of 0, and the current life is pulled down to
  // its new maximum. Attack may go down to 0.
  EXPECT_EQ(c->GetStatus(kActionMax), 0.1f);
  EXPECT_EQ(c->GetStatus(kLifeMax), 0.1f);
  EXPECT_EQ(c->GetStatus(kLife), 0.1f);
  c->FixStatus(6, -100.0f);
  EXPECT_EQ(c->GetStatus(kAttack), 0.0f);
}

TEST_F(CharaStatusTest, FixStatusWritesItsElevenValuesAndIgnoresOtherIndexes) {
  const int targets[] = {kAction, kLife, kMagic, kActionFix, kLifeFix, kMagicFix,
                         kAttackFix, kDefenseFix, kMagicPowerFix, kMagicDefenseFix, kSpeedFix};
  for (int i = 0; i <= 10; ++i) {
    // A new character per index keeps the writes apart. At i = 4 the life fix goes from 10 to 2.5,
    // so a write replaces the old value and does not add to it.
    auto c = Make(kBare, 1);
    c->FixStatus(4, 10.0f);  // room above the current life
    c->FixStatus(5, 5.0f);   // a magic gauge to set
    c->FixStatus(i, 2.5f);
    EXPECT_EQ(c->GetStatus(targets[i]), 2.5f) << i;
  }
  auto c = Make(kBare, 3);
  std::vector<float> before;
  for (int i = 0; i < kStatusCount; ++i) before.push_back(c->GetStatus(i));
  c->FixStatus(-1, 9.0f);
  c->FixStatus(11, 9.0f);
  for (int i = 0; i < kStatusCount; ++i) EXPECT_EQ(c->GetStatus(i), before[i]) << i;
  EXPECT_EQ(c->GetStatus(-1), 0.0f);
  EXPECT_EQ(c->GetStatus(32), 0.0f);
  EXPECT_EQ(c->GetStatusEx(-1), 0);
  EXPECT_EQ(c->GetStatusEx(2), 0);
}

TEST_F(CharaStatusTest, RegenerationAddsAThirtiethOfTheValuePerCall) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kRegenSword), c->GetBag()), 0);
  // Index 1 sets the current life, which leaves room for the gain: 3 / 30 = 0.1, so 10 becomes
  // 10.1.
  c->FixStatus(1, 10.0f);
  CEquipSlot::ApplyItemRegeneration(c->GetSlots(), *c);
  EXPECT_EQ(c->GetStatus(kLife), 10.0f + 3.0f * 0.033333335f);
}

TEST_F(CharaStatusTest, ArmorSumsCountOnlyTheirTargetsAndEveryItemOnce) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kShield), c->GetBag()), 0);
  // The block chance belongs to one ailment: 50 against kPoison, nothing against kTimed. A null
  // slot list sums to 0.
  EXPECT_EQ(CEquipSlot::SumBlockChance(c->GetSlots(), Disorder(kPoison)), 50.0f);
  EXPECT_EQ(CEquipSlot::SumBlockChance(c->GetSlots(), Disorder(kTimed)), 0.0f);
  EXPECT_EQ(CEquipSlot::SumBlockChance(nullptr, Disorder(kPoison)), 0.0f);
  EXPECT_EQ(CEquipSlot::SumReflection(c->GetSlots()), 0.0f);
}

}  // namespace
