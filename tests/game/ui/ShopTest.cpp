// The shop: the goods list and its refusals, the command menu's choices and
// memory, the count entry and every outcome of a purchase.

#include <limits>

#include "game/ui/ShopFixture.h"

namespace {

// An unknown id or a count below 1 is refused with 0. A negative price means the record's price
// times the count, so 3 potions at 50 store 150. A price of 0 or more is stored as given, for the
// whole bundle.
TEST_F(ShopTest, AddShopItemRefusesAndPricesByCase) {
  struct Case {
    int id, price, count, result, storedPrice;
  } cases[] = {
      {0, 10, 1, 0, 0},   {-1, 10, 1, 0, 0},  {99, 10, 1, 0, 0},  {kPotion, 10, 0, 0, 0},
      {kPotion, 10, -2, 0, 0}, {kPotion, -1, 3, 1, 150}, {kPotion, 0, 2, 1, 0}, {kPotion, 70, 1, 1, 70},
      // Count times the record's price stops at the largest price.
      {kPotion, -5, std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
  };
  // The list is not cleared between cases, so the accepted ones pile up. Each new entry must be
  // the last, at index entries - 1, and a refused one must leave the total alone.
  int entries = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(AddShopItem(c.id, c.price, c.count), c.result) << c.id << " " << c.count;
    if (c.result == 0) continue;
    ++entries;
    auto* last = static_cast<CShopItem*>(CListNode::GetAt(g_ShopItems, entries - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetItem(), Item(c.id));
    EXPECT_EQ(last->GetPrice(), c.storedPrice);
    EXPECT_EQ(last->GetBundle(), c.count);
  }
  EXPECT_EQ(CListNode::Count(g_ShopItems), entries);
  InitShop();
  EXPECT_EQ(g_ShopItems, nullptr);
}

TEST_F(ShopTest, NobodyControlledShowsNothing) {
  g_ControlledChara = nullptr;
  // Without a controlled character the result is 0. The other visits return 1, even when nothing
  // was bought.
  EXPECT_EQ(ExecuteShop("Hi", 50, 0), 0);
  EXPECT_TRUE(flips_.empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ShopTest, NoGoodsAndNoSellingOfferOnlyCancelAndPutTheScreenBack) {
  // The checksum covers the screen's pixels, so the comparison at the end shows that closing the
  // menu restored what lay under it.
  const std::uint64_t before = PictureChecksum(*g_Screen);
  Answer({"z"});
  EXPECT_EQ(ExecuteShop("いらっしゃい", 0, 0), 1);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].x, 0);
  EXPECT_EQ(shown_[0].y, 7);
  EXPECT_EQ(shown_[0].w, 10);
  EXPECT_EQ(shown_[0].h, 5);
  EXPECT_EQ(LinesOf(0), "0/0/0:{111111}どうしますか？\n1/2/0:{111111}戻る\n");
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
}

TEST_F(ShopTest, TheGoodsListShowsBundlesAndPricesColouredByTheMoney) {
  AddShopItem(kPotion, -1, 3);
  // A price of 0 or more is the bundle's total, so this Rock costs 600 in spite of its record's
  // price of 10.
  AddShopItem(kRock, 600, 1);
  SetMoney(150);  // exactly the potions' price: enough
  Answer({"z", "x", "x"});
  EXPECT_EQ(ExecuteShop("", 0, 0), 1);
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(LinesOf(0), "0/0/0:{111111}どうしますか？\n1/2/1:{111111}購入\n1/2/0:{111111}戻る\n");
  EXPECT_EQ(shown_[1].x, 1);
  EXPECT_EQ(shown_[1].y, 6);
  EXPECT_EQ(shown_[1].w, 15);
  EXPECT_EQ(shown_[1].h, 20);
  EXPECT_EQ(shown_[1].style, kWindowTranslucent | kWindowArrows);
  // A price the hero can pay takes colour 3 and one beyond his money colour 4. With 150 in the
  // bag, 150 is still payable and 600 is not.
  EXPECT_EQ(LinesOf(1),
            "0/0/0:{111111}商品一覧\n1/2/1:{111111}ポーション×3\n2/2/0:{333333}150ゴールド\n"
            "1/2/2:{111111}Rock\n2/2/0:{444444}600ゴールド\n1/2/0:{111111}戻る\n");
  // One digit for each line: the two price lines have alignment 2, the heading and the options 0.
  EXPECT_EQ(shown_[1].aligns, "002020");
}

TEST_F(ShopTest, PurchasesByCase) {
  struct Case {
    const char* name;
    int item, price, bundle, money;
    // One string for each window shown: buy, the item, its buy command, the count, then the
    // result. A refusal goes back to the item's menu and needs three x to leave. A purchase goes
    // back to the goods list and needs two.
    std::initializer_list<const char*> answers;
    int resultWindow;  // index among the windows shown; -1 for none
    int resultX, resultY;
    const char* result;
    int count, moneyAfter;
    std::size_t windows;
  };
  // The typed count is in bundles. 4 bundles of 3 potions at 150 cost 600 and give 12 potions, so
  // 500 is short, while 600 is just enough and leaves 0. 2 Rocks at 60 each weigh 120 and are
  // refused. 3000 x 1000000 potions are 3000000000 pieces, past the 32-bit limit of 2147483647,
  // and must still count as too heavy. Their price of 0 keeps money from being the reason.
  const Case cases[] = {
      {"short for the count", kPotion, -1, 3, 500, {"z", "z", "z", "4z", "z", "x", "x", "x"}, 4, 4, 9,
       "0/0/0:{111111}ポーション\n0/0/0:{111111}所持金が不足しています。\n", 0, 500, 8},
      {"bought", kPotion, -1, 3, 700, {"z", "z", "z", "4z", "z", "x", "x"}, 4, 4, 9,
       "0/0/0:{111111}『ポーション』を購入しました。\n0/0/0:{111111}-600ゴールド\n", 12, 100, 7},
      {"exactly the money", kPotion, -1, 3, 600, {"z", "z", "z", "4z", "z", "x", "x"}, 4, 4, 9,
       "0/0/0:{111111}『ポーション』を購入しました。\n0/0/0:{111111}-600ゴールド\n", 12, 0, 7},
      {"too heavy", kRock, 1, 1, 700, {"z", "z", "z", "2z", "z", "x", "x", "x"}, 4, 4, 9,
       "0/0/0:{111111}Rock\n0/0/0:{111111}重量が不足しています。\n", 0, 700, 8},
      {"beyond 32 bits", kPotion, 0, 1000000, 700, {"z", "z", "z", "3000z", "z", "x", "x", "x"}, 4, 4, 9,
       "0/0/0:{111111}ポーション\n0/0/0:{111111}重量が不足しています。\n", 0, 700, 8},
      {"count of 0", kPotion, -1, 3, 700, {"z", "z", "z", "z", "x", "x", "x"}, -1, 0, 0, "", 0, 700, 7},
      {"short for one", kPotion, -1, 3, 100, {"z", "z", "z", "z", "x", "x", "x"}, 3, 3, 8,
       "0/0/0:{111111}ポーション\n0/0/0:{111111}所持金が不足しています。\n", 0, 100, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitShop();
    ASSERT_EQ(AddShopItem(c.item, c.price, c.bundle), 1);
    // Potions bought in an earlier case would add to the count checked below and to the weight
    // carried.
    Bag().Remove(Item(c.item), Bag().Count(Item(c.item)));
    SetMoney(c.money);
    shown_.clear();
    Answer(c.answers);
    EXPECT_EQ(ExecuteShop("", 0, 0), 1);
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(shown_.size(), c.windows);
    if (c.resultWindow >= 0) {
      ASSERT_GT(shown_.size(), static_cast<std::size_t>(c.resultWindow));
      const Shown& result = shown_[c.resultWindow];
      EXPECT_EQ(result.x, c.resultX);
      EXPECT_EQ(result.y, c.resultY);
      EXPECT_EQ(result.w, 20);
      EXPECT_EQ(result.h, 5);
      EXPECT_EQ(result.lines, c.result);
    }
    // When not even one bundle can be paid for, the refusal takes window 3 and no count is asked.
    // In the other cases, the count of 0 with its -1 included, window 3 is the count entry.
    if (c.resultWindow != 3) {  // the count was asked
      EXPECT_NE(LinesOf(3).find("{111111}購入する個数を入力してください。\n"), std::string::npos);
      EXPECT_EQ(shown_[3].x, 3);
      EXPECT_EQ(shown_[3].y, 8);
    }
    EXPECT_EQ(Bag().Count(Item(c.item)), c.count);
    EXPECT_EQ(Bag().GetMoney(), c.moneyAfter);
  }
}

TEST_F(ShopTest, DetailsDescribeTheItemInTheirWindow) {
  AddShopItem(kPotion, -1, 1);
  // The dz moves from buy to details, z closes the details, and three x leave the item's menu, the
  // goods list and the shop.
  Answer({"z", "z", "dz", "z", "x", "x", "x"});
  EXPECT_EQ(ExecuteShop("", 0, 0), 1);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 7u);
  EXPECT_EQ(shown_[2].x, 2);
  EXPECT_EQ(shown_[2].y, 7);
  EXPECT_EQ(shown_[2].w, 15);
  EXPECT_EQ(shown_[2].h, 8);
  // No money was given to the hero here, so the price of 50 has the colour of one he cannot pay.
  EXPECT_EQ(LinesOf(2),
            "0/0/0:{111111}ポーション\n0/0/0:{444444}50ゴールド\n1/2/0:{111111}購入\n1/2/0:{111111}詳細\n"
            "1/2/0:{111111}戻る\n");
  EXPECT_EQ(shown_[3].x, 3);
  EXPECT_EQ(shown_[3].y, 8);
  EXPECT_EQ(shown_[3].w, 20);
  EXPECT_EQ(shown_[3].h, 20);
  EXPECT_EQ(shown_[3].style, kWindowTranslucent | kWindowArrows);
  EXPECT_FALSE(LinesOf(3).empty());
  // The goods menu comes back on the details entry.
  EXPECT_EQ(shown_[4].w, 15);
}

TEST_F(ShopTest, TheCommandCursorIsKeptAcrossVisitsAndCancelDoesNotMoveIt) {
  AddShopItem(kPotion, -1, 1);
  // Selling (leaving the sell screen at once), then leaving.
  Answer({"dz", "x", "x"});
  EXPECT_EQ(ExecuteShop("", 50, 0), 1);
  // The cursor is a position in the menu, not the option's value: selling has value 2 but stands
  // at position 1, after buying.
  EXPECT_EQ(g_ShopMenuCursor, 1);
  EXPECT_EQ(LinesOf(0), "0/0/0:{111111}どうしますか？\n1/2/1:{111111}購入\n1/2/2:{111111}売却\n1/2/0:{111111}戻る\n");
  // The next visit starts on selling: confirming at once opens the sell
  // screen, not the goods list.
  shown_.clear();
  Answer({"z", "x", "x"});
  EXPECT_EQ(ExecuteShop("", 50, 0), 1);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 3u);
  // The second window could be either list. The missing heading 商品一覧 shows that it is not the
  // goods list.
  EXPECT_EQ(LinesOf(1).find("商品一覧"), std::string::npos);
  EXPECT_EQ(g_ShopMenuCursor, 1);
}

TEST_F(ShopTest, SellingOpensTheBagsSellScreenAtTheShopsRate) {
  Bag().Add(Item(kPotion), 2);
  Answer({"z", "x", "x"});
  EXPECT_EQ(ExecuteShop("", 50, 0), 1);
  ASSERT_TRUE(AllAnswered());
  // The command menu, the sell list and the command menu again. The sell screen's status window is
  // not among those counted here.
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(LinesOf(0), "0/0/0:{111111}どうしますか？\n1/2/2:{111111}売却\n1/2/0:{111111}戻る\n");
  // The sell screen's list lies under its status window at (1, 1).
  EXPECT_EQ(shown_[1].x, 1);
  EXPECT_EQ(shown_[1].y, 6);
  // The rate of 50 is a percentage of the record's price: 50 x 50 / 100 = 25 for one potion.
  EXPECT_NE(LinesOf(1).find("25ゴールド"), std::string::npos);
  // With no goods there is no buy option, so selling moves up to position 0.
  EXPECT_EQ(g_ShopMenuCursor, 0);
}

}  // namespace
