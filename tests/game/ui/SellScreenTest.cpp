// The sell screen: the status lines, the price lines, selling by count or by
// a question, and the details.

#include <tuple>

#include "ItemScreenRig.h"

namespace {

using namespace item_screen_rig;

// Stocks the bag with three cases: a stack of 3, a single item and one that cannot be sold. A test
// gives Keys one string for each window that waits, runs SellMenu to its end, then checks the bag,
// the money and the recorded windows.
class SellScreenTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    Give(kStone, 3);   // price 3
    Give(kPebble, 1);  // price 30
    Give(kOldKey, 1);  // not for sale
    Bag().ChangeMoney(10);
  }
};

TEST_F(SellScreenTest, ListsPricesAtTheRateAndSellsTheCountTyped) {
  // The chain: Old Key, Pebble, Stone x3. Sell 3 stones.
  Keys({"DDZ", "Z", "3E", "Z", "X"});
  EXPECT_EQ(Bag().SellMenu(0, 0, 50), 0);
  EXPECT_EQ(Bag().Count(Item(kStone)), 0);
  // 3 x 3 x 50 / 100 = 4.5, cut to 4.
  EXPECT_EQ(Bag().GetMoney(), 14);
  EXPECT_EQ(Bag().GetCursor(), 2);
  EXPECT_EQ(g_SellMenuCursor, 0);

  // The status window comes first and does not wait, so it is in seen but not in Waited(), where
  // the list is w[0].
  ASSERT_GE(seen.size(), 2u);
  EXPECT_FALSE(seen[0].waiting);
  EXPECT_EQ(Geometry(seen[0]), std::make_tuple(0, 0, 15, 3, 3));
  EXPECT_EQ(seen[0].lines, Txt("Al: 4/20") + "0/0/0:\n" + Txt("所持金: 10ゴールド"));
  const Seen& list = seen[1];
  EXPECT_EQ(Geometry(list), std::make_tuple(0, 5, 15, 20, 3));
  // The list prices one piece, not the stack: Stone×3 shows 3 x 50 / 100 = 1.5.
  EXPECT_EQ(list.lines, Opt(0, "Old Key") + "2/2/0:" + L() + "売却不可\n" + Opt(1, "Pebble") + "2/2/0:" + E() +
                            "15ゴールド\n" + Opt(2, "Stone×3") + "2/2/0:" + E() + "1.5ゴールド\n" + Opt(-1, "キャンセル"));
  const auto w = Waited();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(Geometry(w[1]), std::make_tuple(1, 6, 15, 8, 1));
  EXPECT_EQ(w[1].lines, Txt("Stone×3") + "0/0/0:" + E() + "1.5ゴールド\n" + Txt("数量: 3") + Opt(0, "売却") +
                            Opt(1, "詳細") + Opt(2, "キャンセル"));
  EXPECT_EQ(std::make_tuple(w[2].x, w[2].y, w[2].w, w[2].h), std::make_tuple(2, 7, 20, 6));
  EXPECT_EQ(w[2].lines, Txt("Stone×3") + "0/0/0:" + E() + "1.5ゴールド\n" + Txt("数量: 3") +
                            Txt("売却する数量を入力してください。") + "0/0/0:\n");
  EXPECT_EQ(std::make_tuple(w[3].x, w[3].y, w[3].w, w[3].h), std::make_tuple(3, 8, 20, 5));
  EXPECT_EQ(w[3].lines, Txt("『Stone』を売却しました。") + Txt("+4ゴールド"));
}

TEST_F(SellScreenTest, ASingleItemIsSoldAfterAQuestionThatStartsOnNo) {
  // The first question is confirmed where its cursor starts, on いいえ, and nothing is sold. The next
  // Z asks again and UZ moves up to はい: 30 x 50 / 100 = 15, and 10 + 15 = 25.
  Keys({"DZ", "Z", "Z", "Z", "UZ", "Z", "X"});
  Bag().SellMenu(0, 0, 50);
  EXPECT_EQ(Bag().Count(Item(kPebble)), 0);
  EXPECT_EQ(Bag().GetMoney(), 25);
  const auto w = Waited();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[2].lines, Txt("Pebble") + "0/0/0:" + E() + "15ゴールド\n" + "0/0/0:" + T() + "このアイテムを売却しますか？\n" +
                            Opt(0, "はい") + Opt(1, "いいえ"));
}

TEST_F(SellScreenTest, DetailsComeBackToTheCommandsAndTheCursorIsKept) {
  Keys({"DZ", "DZ", "Z", "X", "X"});
  Bag().SellMenu(4, 2, 50);
  const auto w = Waited();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(Geometry(w[2]), std::make_tuple(6, 9, 20, 20, 3));
  EXPECT_EQ(w[3].lines, w[1].lines);
  // Details was chosen at position 1. The X that leaves the commands moves the kept cursor to
  // キャンセル, position 2.
  EXPECT_EQ(g_SellMenuCursor, 2);
  EXPECT_EQ(Bag().GetMoney(), 10);
}

}  // namespace
