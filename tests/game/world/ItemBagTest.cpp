// Bags and item boxes: the weight account, the name order of the stacks,
// removal, money limits, the box registry and the byte layouts of both.

#include "WorldTest.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/ItemStack.h"

namespace {

class ItemBagTest : public WorldTest {
 protected:
  // The records have to be added before Open, which makes them available to Item().
  void SetUp() override {
    WorldTest::SetUp();
    records.ItemOf<CItemData>(1, "Bow", 2);
    // The lead byte 0x82 is 130 unsigned but negative as a signed char, so this name tells the two
    // ways of comparing bytes apart.
    records.ItemOf<CItemData>(2, "\x82\xa0-item", 1);  // starts with a double-byte character
    records.ItemOf<CItemData>(3, "Zed", 1);
    records.ItemOf<CItemData>(4, "Feather", 0);
    records.ItemOf<CItemData>(5, "Arrow", 1);
    Open();
  }
  CItemData* Item(int id) { return Rec<CItemData>(ScenarioTable::Items, id); }

  // Follows the list from its head, so the ids come out in the order the bag keeps its stacks.
  std::vector<int> Order(const CItemBag& bag) {
    std::vector<int> ids;
    for (CItemStack* s = bag.GetStacks(); s; s = s->Next()) ids.push_back(s->GetItem()->GetId());
    return ids;
  }
};

// Add gives 0 when the items went in and 1 when they were refused. A refusal changes nothing:
// after 5 of 10 is used, three Bows weigh 6 and the load stays 5, while two weigh 4 and bring it
// to 9. Counts below 1 are refused too.
TEST_F(ItemBagTest, WeightDecidesWhatFits) {
  CItemBag bag("b", 10, false);
  ASSERT_EQ(bag.Add(Item(3), 5), 0);  // load 5
  EXPECT_EQ(bag.Add(Item(1), 3), 1);  // 6 > 5
  EXPECT_EQ(bag.GetLoad(), 5);
  EXPECT_EQ(bag.Add(Item(1), 2), 0);
  EXPECT_EQ(bag.GetLoad(), 9);
  EXPECT_EQ(bag.Add(Item(1), 0), 1);
  EXPECT_EQ(bag.Add(Item(1), -1), 1);
}

TEST_F(ItemBagTest, AWeightlessItemFitsUnlessTheBagIsOverFull) {
  CItemBag bag("b", 10, false);
  ASSERT_EQ(bag.Add(Item(3), 10), 0);
  EXPECT_EQ(bag.Add(Item(4), 100), 0);
  // The load is now 10 against a capacity of 9, so the free room is -1 and even a weight of 0 is
  // more than that.
  bag.SetCapacity(9);
  EXPECT_EQ(bag.Add(Item(4), 1), 1);
}

TEST_F(ItemBagTest, StacksStandInByteOrderOfTheNamesAndAHeldItemOnlyCounts) {
  CItemBag bag("b", 100, false);
  for (int id : {2, 3, 1, 5}) ASSERT_EQ(bag.Add(Item(id), 1), 0);
  // Arrow, Bow, Zed, then the double-byte name: bytes compare as unsigned, and the order of adding
  // does not matter.
  EXPECT_EQ(Order(bag), (std::vector<int>{5, 1, 3, 2}));
  ASSERT_EQ(bag.Add(Item(3), 4), 0);
  EXPECT_EQ(Order(bag), (std::vector<int>{5, 1, 3, 2}));
  EXPECT_EQ(bag.Count(Item(3)), 5);
}

TEST_F(ItemBagTest, RemoveClampsTheCountToOneAndTheHeldCount) {
  struct Case {
    int asked, left, load;
  };
  // With three Bows held, 10 is cut to 3 and empties the stack, while 0 and -5 are raised to 1 and
  // leave two Bows weighing 4.
  for (Case c : {Case{10, 0, 0}, Case{0, 2, 4}, Case{-5, 2, 4}, Case{2, 1, 2}}) {
    CItemBag bag("b", 100, false);
    ASSERT_EQ(bag.Add(Item(1), 3), 0);
    EXPECT_EQ(bag.Remove(Item(1), c.asked), 0) << c.asked;
    EXPECT_EQ(bag.Count(Item(1)), c.left) << c.asked;
    EXPECT_EQ(bag.GetLoad(), c.load) << c.asked;
  }
  CItemBag bag("b", 100, false);
  // Removing an item the bag does not hold gives 1.
  EXPECT_EQ(bag.Remove(Item(1), 1), 1);
}

TEST_F(ItemBagTest, CountsLoadsAndMoneyStayInsideTheThirtyTwoBitRange) {
  CItemBag bag("b", 2147483647, false);
  ASSERT_EQ(bag.Add(Item(4), 2147483647), 0);
  EXPECT_EQ(bag.Add(Item(4), 1), 1);  // the count would pass the range
  // 1073741824 x 2 is 2147483648, one more than a signed 32-bit number holds; the product must not
  // wrap to a negative weight that would seem to fit.
  EXPECT_EQ(bag.Add(Item(1), 1073741824), 1);  // 2^31 of weight
  bag.ChangeMoney(2147483000);
  bag.ChangeMoney(2147483000);
  // The sum of the two amounts would overflow, so the money stops at the largest value.
  EXPECT_EQ(bag.GetMoney(), 2147483647);
}

TEST_F(ItemBagTest, BagRecordIsLaidOutAsStored) {
  CItemBag bag("Pack", 30, false);
  ASSERT_EQ(bag.Add(Item(3), 2), 0);
  ASSERT_EQ(bag.Add(Item(1), 1), 0);
  bag.ChangeMoney(77);
  bag.SetCapacity(31);
  ByteBuilder expected;
  // After the name and the box flag come money, load, capacity and base capacity; SetCapacity
  // changed only the third, so 31 and 30 differ. Each stack then writes a flag that is 1 while
  // another follows and 0 on the last, its item id and its count.
  expected.Text("Pack").U8(0).I32(77).I32(4).I32(31).I32(30).U32(1);
  expected.U32(1).U32(1).I32(1);  // Bow
  expected.U32(0).U32(3).I32(2);  // Zed
  EXPECT_EQ(Saved(bag), expected.Bytes());
  EXPECT_EQ(expected.Size(), 26u + 4 + 2 * 12);
}

TEST_F(ItemBagTest, AStoredLoadSurvivesARoundTripAndUnknownItemsAreDropped) {
  ByteBuilder stored;
  // The load of 999 disagrees with the stacks, which weigh 2 x 2 + 1 = 5; loading keeps the stored
  // number instead of adding up again.
  stored.Text("Box").U8(1).I32(5).I32(999).I32(50).I32(-1).U32(1);
  stored.U32(1).U32(1).I32(2);
  stored.U32(1).U32(42).I32(3);  // no item 42
  stored.U32(0).U32(3).I32(1);
  CItemBag bag("", 0, true);
  ASSERT_TRUE(LoadInto(bag, stored.Bytes()));
  EXPECT_EQ(bag.GetLoad(), 999);
  EXPECT_EQ(Order(bag), (std::vector<int>{1, 3}));
  ByteBuilder again;
  again.Text("Box").U8(1).I32(5).I32(999).I32(50).I32(-1).U32(1);
  // Item 42 is left out of the new record, and the flags still link Bow to Zed.
  again.U32(1).U32(1).I32(2).U32(0).U32(3).I32(1);
  EXPECT_EQ(Saved(bag), again.Bytes());
}

TEST_F(ItemBagTest, AStackCountBelowOneOrACutRecordIsRefused) {
  ByteBuilder zero;
  zero.Text("B").U8(0).I32(0).I32(0).I32(9).I32(9).U32(1).U32(0).U32(1).I32(0);
  CItemBag bag("", 0, false);
  EXPECT_FALSE(LoadInto(bag, zero.Bytes()));
  ByteBuilder good;
  good.Text("B").U8(0).I32(0).I32(2).I32(9).I32(9).U32(1).U32(0).U32(1).I32(1);
  // Tries every shorter length from 0 to one byte less than the whole, each on a fresh bag, so a
  // record cut inside any field has to be refused.
  for (std::size_t n = 0; n < good.Size(); ++n) {
    CItemBag cut("", 0, false);
    EXPECT_FALSE(LoadInto(cut, Bytes(good.Bytes().begin(), good.Bytes().begin() + n))) << n;
  }
  EXPECT_TRUE(LoadInto(bag, good.Bytes()));
}

TEST_F(ItemBagTest, BoxesAreKeptAndSavedInKeyOrderAndAResetEmptiesThem) {
  EXPECT_TRUE(CreateItemBox(5, "five", 10));
  EXPECT_TRUE(CreateItemBox(2, "two", 10));
  EXPECT_TRUE(CreateItemBox(9, "nine", 10));
  EXPECT_FALSE(CreateItemBox(2, "again", 99));
  EXPECT_FALSE(CreateItemBox(0, "zero", 1));
  // Still 10 and not 99: the refused second creation left the first box as it was.
  EXPECT_EQ(FindItemBox(2)->GetCapacity(), 10);
  std::vector<int> keys;
  for (CKeyedNode* n = g_ItemBoxes; n; n = n->GetNextKeyed()) keys.push_back(n->GetKey());
  EXPECT_EQ(keys, (std::vector<int>{2, 5, 9}));
  const Bytes block = SaveToBytes(SaveItemBoxes);
  // Empties the registry first, so that the boxes found below can only come from the saved block.
  ClearItemBoxes();
  for (int key : {2, 5, 9}) EXPECT_EQ(FindItemBox(key), nullptr);
  CFileStream stream;
  ASSERT_TRUE(OpenOverBytes(dir, block, stream));
  ASSERT_TRUE(LoadItemBoxes(stream));
  EXPECT_STREQ(FindItemBox(9)->GetName().GetText(), "nine");
  EXPECT_EQ(FindItemBox(9)->GetBaseCapacity(), -1);
}

TEST_F(ItemBagTest, BoxBlockIsLaidOutAsStored) {
  EXPECT_EQ(SaveToBytes(SaveItemBoxes), ByteBuilder().U32(0).Bytes());
  ASSERT_TRUE(CreateItemBox(3, "B", 20));
  ASSERT_EQ(FindItemBox(3)->Add(Item(5), 4), 0);
  FindItemBox(3)->ChangeMoney(6);
  ByteBuilder expected;
  // One flag for a box that follows, one for no further box, then the key and the bag's own
  // record. The load is 4 Arrows x 1 = 4, and a box has the base capacity -1.
  expected.U32(1).U32(0).I32(3).Text("B").U8(1).I32(6).I32(4).I32(20).I32(-1).U32(1).U32(0).U32(5).I32(4);
  EXPECT_EQ(expected.Size(), 51u);
  EXPECT_EQ(SaveToBytes(SaveItemBoxes), expected.Bytes());
}

}  // namespace
