// The money of the item screens: price lines, sale gains and transfers, for
// ordinary values and near the largest 32-bit value.

#include <climits>

#include "ItemScreenRig.h"

namespace {

using namespace item_screen_rig;

// Checks money first as plain arithmetic, with tables of cases for the price line, the sale gain
// and the transfer amount, then through the real box and sell screens with key scripts. Amounts
// that would pass the 32-bit range must stop at its end, not wrap.
class ItemMoneyTest : public ItemScreenTest {};

TEST_F(ItemMoneyTest, PriceLinesShowHalfUnitsBelowTenAndWholeUnitsFromTen) {
  struct Case {
    int price;
    int rate;
    const char* shown;
  };
  for (const Case& c : {Case{3, 50, "1.5"}, Case{19, 50, "9.5"}, Case{20, 50, "10"}, Case{30, 50, "15"},
                        Case{0, 50, "0.0"}, Case{7, 100, "7.0"}, Case{-3, 50, "-1.5"}, Case{INT_MAX, 100, "2147483647"},
                        Case{INT_MAX, 200, "2147483647"}, Case{INT_MAX, INT_MAX, "2147483647"}}) {
    Item(kStone)->m_Price = c.price;
    CItemStack stack(Item(kStone));
    CMessageWindow window;
    window.Init(0, 0, 15, 4, 0);
    stack.PushPriceLine(&window, c.rate);
    EXPECT_EQ(DumpWindowLines(window), Txt("Stone") + "0/0/0:" + E() + c.shown + "ゴールド\n") << c.price << " " << c.rate;
  }
}

TEST_F(ItemMoneyTest, SaleGainsAreCutTowardsZeroAndSaturate) {
  struct Case {
    int price, count, rate;
    int gain;
  };
  // 3 x 3 at 50% is 4.5 and gives 4; the negative twin gives -4, where rounding down would give
  // -5. INT_MAX x 1000000000 still fits 64 bits, but a further factor of INT_MAX does not, so a
  // plain 64-bit product is not enough.
  for (const Case& c : {Case{3, 3, 50, 4}, Case{30, 1, 50, 15}, Case{-3, 3, 50, -4}, Case{INT_MAX, 1, 100, INT_MAX},
                        Case{INT_MAX, 1000000000, 100, INT_MAX}, Case{INT_MAX, 1000000000, INT_MAX, INT_MAX},
                        Case{INT_MIN, 1000000000, INT_MAX, INT_MIN}, Case{1, 1, 0, 0}}) {
    EXPECT_EQ(SaleGain(c.price, c.count, c.rate), c.gain) << c.price << " " << c.count << " " << c.rate;
  }
  EXPECT_EQ(SellValue(INT_MAX, INT_MAX), static_cast<std::int64_t>(INT_MAX) * INT_MAX / 100);
}

TEST_F(ItemMoneyTest, TransfersMoveAtMostWhatIsHeldAndWhatTheReceiverCanHold) {
  struct Case {
    int asked, held, receiver;
    int moved;
  };
  // The receiver's room is INT_MAX minus what it holds. For a receiver at -50 that difference is
  // itself beyond an int.
  for (const Case& c : {Case{150, 100, 0, 100}, Case{30, 100, 0, 30}, Case{0, 100, 0, 0}, Case{-5, 100, 0, 0},
                        Case{100, 100, INT_MAX - 30, 30}, Case{100, 100, INT_MAX, 0}, Case{100, 100, -50, 100},
                        Case{1000000000, INT_MAX, 1000000000, 1000000000}}) {
    EXPECT_EQ(TransferAmount(c.asked, c.held, c.receiver), c.moved) << c.asked << " " << c.held << " " << c.receiver;
  }
}

TEST_F(ItemMoneyTest, NoMoneyIsLostOrWrappedNearTheLimit) {
  ASSERT_TRUE(CreateItemBox(1, "Chest", 50));
  CItemBag* box = FindItemBox(1);
  box->ChangeMoney(100);
  Bag().ChangeMoney(INT_MAX - 30);
  // The whole 100 is proposed; only 30 fit.
  Keys({"DZ", "E", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Bag().GetMoney(), INT_MAX);
  EXPECT_EQ(box->GetMoney(), 70);

  // A sale's money saturates.
  Give(kPebble, 1);
  // The question starts on "no", so U is needed before Z. The gain of 15 finds a full purse, yet
  // the Pebble still goes.
  Keys({"Z", "Z", "UZ", "Z", "X"});
  Bag().SellMenu(0, 0, 50);
  EXPECT_EQ(Bag().GetMoney(), INT_MAX);
  EXPECT_EQ(Bag().Count(Item(kPebble)), 0);
}

}  // namespace
