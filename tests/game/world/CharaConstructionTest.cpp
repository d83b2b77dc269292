// A character made from a template: its level, curves, gauges, slots,
// learning, starting items, ammunition and form.

#include "CharaFixture.h"

namespace {

using CharaConstructionTest = CharaTest;

TEST_F(CharaConstructionTest, TheLevelIsClampedToOneAndTheTemplatesLimit) {
  struct Case {
    int templateId, asked, level;
  };
  // The plain template's limit is 10, so 11 comes down to it, and 0 and -3 rise to 1. The flat
  // template's limit is 1, whatever is asked.
  for (Case c : {Case{kPlain, 0, 1}, Case{kPlain, -3, 1}, Case{kPlain, 11, 10}, Case{kPlain, 5, 5}, Case{kFlat, 5, 1}}) {
    EXPECT_EQ(Make(c.templateId, c.asked)->GetLevel(), c.level) << c.asked;
  }
}

TEST_F(CharaConstructionTest, ALimitOfOneGivesEveryCurveItsMinimum) {
  // The requested 8 is clamped to 1, the template's only level, where every curve must give its
  // minimum of 7.
  auto c = Make(kFlat, 8);
  for (int index : {kExperience, kActionBase, kLifeBase, kMagicBase, kAttackBase, kDefenseBase, kMagicPowerBase,
                    kMagicDefenseBase, kSpeedBase, kHitRateBase, kMagicHitRateBase}) {
    EXPECT_EQ(c->GetStatus(index), 7.0f) << index;
  }
}

TEST_F(CharaConstructionTest, GaugesStartFullAndExperienceIsTheCurveAtTheLevel) {
  auto c = Make(kHero, 5);
  EXPECT_EQ(c->GetStatus(kAction), c->GetStatus(kActionMax));
  EXPECT_EQ(c->GetStatus(kLife), 250.0f);
  EXPECT_EQ(c->GetStatus(kLifeMax), 250.0f);
  EXPECT_EQ(c->GetStatus(kMagic), c->GetStatus(kMagicMax));
  // The expected value comes from the curve class itself, so this checks which curve, level and
  // limit are used rather than the curve's formula.
  EXPECT_EQ(c->GetStatus(kExperience), static_cast<float>(CGrowthParam(0, 900, 2.0f).ValueAt(5, 10)));
}

TEST_F(CharaConstructionTest, ThicknessAndTranslucencyComeFromTheTemplate) {
  auto plain = Make(kPlain, 1);
  EXPECT_EQ(plain->m_Thickness, 3);
  EXPECT_EQ(plain->m_EffectBits, 16u);
  auto hero = Make(kHero, 1);
  EXPECT_EQ(hero->m_Thickness, 0);
  EXPECT_EQ(hero->m_EffectBits, 0u);
  EXPECT_STREQ(hero->GetName().GetText(), "Hero");
  // The bag takes its owner's name.
  EXPECT_STREQ(hero->GetBag()->GetName().GetText(), "Hero");
}

TEST_F(CharaConstructionTest, SlotsFollowTheTemplateAndSkipUnresolvedLinks) {
  auto c = Make(kPlain, 1);
  std::vector<std::pair<int, int>> slots;
  // Pairs of record id and slot index in list order. Id 3 comes before id 1, so the list is not
  // sorted by id.
  for (CEquipSlot* s = c->GetSlots(); s; s = s->Next()) slots.push_back({s->GetRecord()->GetId(), s->GetIndex()});
  EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{3, 0}, {1, 1}}));
  EXPECT_EQ(c->GetSelectedSlot(), nullptr);
}

TEST_F(CharaConstructionTest, GrantsFollowTheCharacterLevel) {
  auto four = Make(kHero, 4);
  // Archery arrives exactly at level 5: absent at 4, level 1 at 5. Fire is missing at 2 and known
  // by 4.
  EXPECT_EQ(four->GetSkillLevel(Skill(kArchery)), 0);
  EXPECT_TRUE(four->KnowsMagic(Magic(kFire)));
  auto five = Make(kHero, 5);
  EXPECT_EQ(five->GetSkillLevel(Skill(kArchery)), 1);
  auto two = Make(kHero, 2);
  EXPECT_FALSE(two->KnowsMagic(Magic(kFire)));
}

TEST_F(CharaConstructionTest, StartingItemsAreWornWhenTheyFitElseCarriedAndAmmunitionIsLoaded) {
  auto c = Make(kHero, 5);
  // The second bow replaced the first, which went into the bag; the armor
  // needing level 9 is carried.
  EXPECT_EQ(Worn(*c), (std::vector<int>{kBow, 0, kArmor}));
  EXPECT_EQ(Links(*c), (std::vector<int>{-1, 0, -1}));
  EXPECT_EQ(c->GetBag()->Count(Item(kBow)), 1);
  EXPECT_EQ(c->GetBag()->Count(Item(kArrows)), 10);
  EXPECT_EQ(c->GetBag()->Count(Item(kHighArmor)), 1);
  EXPECT_EQ(c->GetBag()->Count(Item(kArmor)), 0);
  // Only what is carried counts: the spare bow, ten arrows and the high armor make 14, and the
  // worn bow and armor add nothing.
  EXPECT_EQ(c->GetBag()->GetLoad(), 3 + 10 + 1);
  // Loading only notes the arrows' record in the slot; all ten are still counted in the bag.
  EXPECT_EQ(c->GetSlots()->ammo, Item(kArrows));
  // The first rule names only arrows, which are loaded, not worn; the
  // second names a missing category and bows.
  EXPECT_EQ(c->GetForm(), 3);
}

}  // namespace
