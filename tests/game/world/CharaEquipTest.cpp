// Equipping: which slots an item takes, what comes off into the bag, the
// weight refusal, the form, ammunition and the requirement codes.

#include "CharaFixture.h"

namespace {

// Refusals are checked by comparing save records from before and after, so a change to any saved
// field shows.
class CharaEquipTest : public CharaTest {
 protected:
  Bytes Record(CChara& c) { return Saved(c); }
};

// The first character has no left hand for the bow. The second has two slots, but both are of
// record 1, and an item that asks for that record twice is still refused. The herb is no equipment
// at all.
TEST_F(CharaEquipTest, SlotChecksRefuseMissingAndRepeatedRecords) {
  auto oneHand = Make(kOneHand, 1);
  EXPECT_EQ(oneHand->Equip(Item(kBow), oneHand->GetBag()), 4);
  auto twoRights = Make(kTwoRights, 1);
  EXPECT_EQ(twoRights->Equip(Item(kTwice), twoRights->GetBag()), 4);
  auto bare = Make(kBare, 1);
  EXPECT_EQ(bare->Equip(Item(kHerb), bare->GetBag()), 4);
}

// The item sits in the first of its slots only; the second holds a link to it. Counting and attack
// therefore see the bow once (10 from the curve + 10 from the bow = 20), while the name is also
// found through the link. Asking for a null item must not count the empty slots.
TEST_F(CharaEquipTest, ATwoSlotItemTakesBothSlotsAndCountsOnce) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  EXPECT_EQ(Worn(*c), (std::vector<int>{kBow, 0, 0}));
  EXPECT_EQ(Links(*c), (std::vector<int>{-1, 0, -1}));
  EXPECT_EQ(c->CountEquipped(Item(kBow)), 1);
  EXPECT_EQ(c->CountEquipped(Item(kArrows)), 0);
  EXPECT_EQ(c->CountEquipped(nullptr), 0);
  EXPECT_EQ(c->GetStatus(kAttack), 20.0f);
  EXPECT_STREQ(c->GetSlots()->Next()->GetItemName(), "Bow");
  EXPECT_STREQ(c->GetSlots()->Next()->Next()->GetItemName(), "-");
}

// The bow fills both hands, so no slot is free for the dagger. The bow comes off both of them,
// even though the dagger needs one, and goes into the bag once with its weight of 3. The right
// hand stays empty.
TEST_F(CharaEquipTest, AnAnyOneItemTakesTheFirstFreeSlotAndElseReplacesTheWholeOccupation) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  ASSERT_EQ(c->Equip(Item(kDagger), c->GetBag()), 0);
  EXPECT_EQ(Worn(*c), (std::vector<int>{0, kDagger, 0}));
  EXPECT_EQ(Links(*c), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(c->GetBag()->Count(Item(kBow)), 1);
  EXPECT_EQ(c->GetBag()->GetLoad(), 3);
}

// The bow weighs 3 and the bag holds 2. Putting the bow on is fine because worn items do not load
// the bag; swapping it out would.
TEST_F(CharaEquipTest, ABagThatCannotTakeWhatComesOffRefusesWithSixAndNothingChanges) {
  auto c = Make(kTight, 1);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  const Bytes before = Record(*c);
  EXPECT_EQ(c->Equip(Item(kBow2), c->GetBag()), 6);
  EXPECT_EQ(Record(*c), before);
}

TEST_F(CharaEquipTest, SwappingTwoSlotItemsCountsTheOldOneOnce) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  c->GetBag()->SetCapacity(10);
  // Five herbs weigh 5. With the old bow the load is 5 + 3 = 8, which fits 10; counting the bow
  // once for each hand would give 11 and refuse the swap.
  ASSERT_EQ(c->GetBag()->Add(Item(kHerb), 5), 0);
  // RecalcStatus would restore the template's capacity; the swap checks
  // against the capacity the bag has now.
  EXPECT_EQ(c->Equip(Item(kBow2), c->GetBag()), 0);
  EXPECT_EQ(c->GetBag()->Count(Item(kBow)), 1);
  EXPECT_EQ(c->GetBag()->GetLoad(), 8);
  EXPECT_EQ(Worn(*c), (std::vector<int>{kBow2, 0, 0}));
  EXPECT_EQ(Links(*c), (std::vector<int>{-1, 0, -1}));
}

TEST_F(CharaEquipTest, TakingOffArmorTakesBackExactlyTheCapacityItGave) {
  // Capacity 1.5 gives 2; 1.5 and -0.5 give 2 - 1. Coming off, the armor's
  // weight must fit the capacity without that same bonus: one over refuses.
  struct Case {
    int armor;
    int bonus;
  };
  for (const Case& k : {Case{kArmor, 2}, Case{kSplitArmor, 1}}) {
    for (int over : {1, 0}) {
      // The trace number joins both cases: 31 is armor 3 with one herb too many, 100 is armor 10
      // with an exact fit.
      SCOPED_TRACE(k.armor * 10 + over);
      auto c = Make(kBare, 1);
      ASSERT_EQ(c->Equip(Item(k.armor), c->GetBag()), 0);
      ASSERT_EQ(c->GetBag()->GetCapacity(), 20 + k.bonus);
      // Fills the bag so that herbs and armor together reach 20, or 21 with one over. Armor weighs
      // 4, so that is 16 or 17 herbs. The split armor weighs nothing and is still refused at 21
      // herbs, because its bonus of 1 goes away with it.
      const int herbs = 20 - Item(k.armor)->m_Weight + over;
      ASSERT_EQ(c->GetBag()->Add(Item(kHerb), herbs), 0);
      c->SelectSlot(c->GetSlots()->Next()->Next());
      EXPECT_EQ(c->Equip(nullptr, c->GetBag()), over ? 6 : 0);
      EXPECT_EQ(Worn(*c), (std::vector<int>{0, 0, over ? k.armor : 0}));
      EXPECT_EQ(c->GetBag()->GetCapacity(), over ? 20 + k.bonus : 20);
      EXPECT_LE(c->GetBag()->GetLoad(), c->GetBag()->GetCapacity());
    }
  }
}

// Without a selected slot, taking off reports success and changes nothing. The form follows the
// weapon: the bow's category is one of the two in the template's rule for form 3, and one match is
// enough. With the hands empty the form is 0 again.
TEST_F(CharaEquipTest, TakingOffNeedsASelectedSlot) {
  auto c = Make(kBare, 1);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  EXPECT_EQ(c->GetForm(), 3);
  const Bytes before = Record(*c);
  EXPECT_EQ(c->Equip(nullptr, c->GetBag()), 0);
  EXPECT_EQ(Record(*c), before);
  c->SelectSlot(c->GetSlots()->Next());  // the linked slot frees its main slot
  EXPECT_EQ(c->Equip(nullptr, c->GetBag()), 0);
  EXPECT_EQ(Worn(*c), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Links(*c), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(c->GetBag()->Count(Item(kBow)), 1);
  EXPECT_EQ(c->GetForm(), 0);
}

// Code 5 means that the selected slot is not one the item can use. A fitting selected slot wins
// over the first free one: the right hand is empty too, yet the dagger goes to the left.
TEST_F(CharaEquipTest, ASelectedSlotTakesTheItemOrRefusesWithFive) {
  auto c = Make(kBare, 1);
  c->SelectSlot(c->GetSlots()->Next()->Next());  // body
  EXPECT_EQ(c->Equip(Item(kDagger), c->GetBag()), 5);
  c->SelectSlot(c->GetSlots()->Next());  // left hand
  ASSERT_EQ(c->Equip(Item(kDagger), c->GetBag()), 0);
  EXPECT_EQ(Worn(*c), (std::vector<int>{0, kDagger, 0}));
}

// Code 4 means that no weapon is worn, 5 that none worn takes this ammunition. The longbow names
// the arrows' category but has projectile 0, so it refuses them. It stays on the body while the
// bow is in the hands. Loading only points the slot at the arrows; all 4 remain in the bag.
TEST_F(CharaEquipTest, AmmunitionLoadsOnlyIntoARangedWeaponOfItsCategory) {
  auto c = Make(kBare, 1);
  EXPECT_EQ(c->AttachToWeapon(Item(kArrows)), 4);
  ASSERT_EQ(c->Equip(Item(kLongbow), c->GetBag()), 0);
  EXPECT_EQ(c->AttachToWeapon(Item(kArrows)), 5);
  ASSERT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
  EXPECT_EQ(c->AttachToWeapon(Item(kHerb)), 5);
  ASSERT_EQ(c->GetBag()->Add(Item(kArrows), 4), 0);
  // The first weapon in list order is the bow in the right hand.
  EXPECT_EQ(c->AttachToWeapon(Item(kArrows)), 0);
  EXPECT_EQ(c->GetSlots()->ammo, Item(kArrows));
  EXPECT_EQ(c->GetBag()->Count(Item(kArrows)), 4);
}

// Code 1 stands for a level too low, 2 for a missing skill and 3 for both at once. Forcing a skill
// does not lift its requirements. Learning Fencing removes the skill part, so the codes of 3
// become 1, and a level 9 character without Fencing gets 2.
TEST_F(CharaEquipTest, RequirementsGiveTheirCodes) {
  auto c = Make(kBare, 1);
  EXPECT_EQ(c->Equip(Item(kHighArmor), c->GetBag()), 1);
  EXPECT_EQ(c->Equip(Item(kSkilledArmor), c->GetBag()), 2);
  EXPECT_EQ(c->Equip(Item(kBothArmor), c->GetBag()), 3);
  EXPECT_EQ(c->GainSkill(Skill(kHardSkill), 1, true), 3);
  EXPECT_EQ(c->GainMagic(Magic(kHardMagic)), 3);
  ASSERT_EQ(c->GainSkill(Skill(kFencing), 1, false), 0);
  EXPECT_EQ(c->Equip(Item(kSkilledArmor), c->GetBag()), 0);
  EXPECT_EQ(c->Equip(Item(kBothArmor), c->GetBag()), 1);
  EXPECT_EQ(c->GainSkill(Skill(kHardSkill), 1, true), 1);
  auto high = Make(kBare, 9);
  EXPECT_EQ(high->GainMagic(Magic(kHardMagic)), 2);
}

}  // namespace
