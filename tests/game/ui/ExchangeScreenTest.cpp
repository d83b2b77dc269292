// The exchange screen with an item box and with another member's bag, and the
// money transfer between two bags.

#include <tuple>

#include "ItemScreenRig.h"

namespace {

using namespace item_screen_rig;

class ExchangeScreenTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    ASSERT_TRUE(CreateItemBox(1, "Chest", 50));
    box = FindItemBox(1);
    ASSERT_EQ(box->Add(Item(kStone), 3), 0);
    box->ChangeMoney(100);
    Give(kSword, 1);
    Give(kStone, 4);
    Bag().ChangeMoney(50);
  }
  CItemBag* box = nullptr;
};

TEST_F(ExchangeScreenTest, ABoxScreenListsBothBagsWithEquipmentAndStatus) {
  std::vector<std::string> calls;
  SetCharaCallHook([&calls](const char* call, CChara*) { calls.push_back(call); });
  Keys({"DDDDDZ", "Z", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  SetCharaCallHook({});
  const auto w = Waited();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(Geometry(w[1]), std::make_tuple(1, 1, 20, 20, 3));
  EXPECT_EQ(Geometry(w[0]), std::make_tuple(0, 0, 15, 13, 1));
  EXPECT_EQ(w[0].lines, Txt("Chest") + Opt(0, "在庫: 3/50") + "2/2/0:\n" + Opt(1, "預金額: 100ゴールド") + "2/2/0:\n" +
                            "2/0/0:" + T() + "Al\n" + Opt(2, "所持品: 6/20") + "2/2/0:\n" + Opt(3, "所持金: 50ゴールド") +
                            Opt(4, "装備") + Opt(5, "ステータス") + "2/2/0:\n" + Opt(-1, "キャンセル"));
  // The status entry opens the status screen one tile in; cancel is index 6.
  EXPECT_EQ(calls, std::vector<std::string>{"ShowStatus"});
  EXPECT_EQ(g_BoxScreenCursor, 6);
}

TEST_F(ExchangeScreenTest, TakingFromTheBoxMovesAtMostTheStack) {
  // Take out: asking 10 of the stack of 3 moves 3.
  Keys({"Z", "Z", "DDDDZ", "C10E", "X", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(box->Count(Item(kStone)), 0);
  EXPECT_EQ(Bag().Count(Item(kStone)), 7);
  EXPECT_EQ(box->GetLoad(), 0);
  const auto w = Waited();
  ASSERT_GE(w.size(), 4u);
  // The box's list at (1, 5) beside the character's at (18, 5).
  EXPECT_EQ(std::make_tuple(w[1].x, w[1].y), std::make_tuple(1, 5));
  EXPECT_EQ(w[2].lines, Txt("Stone") + Txt("数量: 3") + Opt(0, "使う") + Opt(1, "詳細") + Opt(2, "ホットキーに登録") +
                            Opt(3, "捨てる") + Opt(4, "取り出す") + Opt(5, "キャンセル"));
  EXPECT_EQ(Geometry(w[3]), std::make_tuple(3, 7, 20, 5, 1));
  EXPECT_EQ(w[3].lines, Txt("Stone") + Txt("数量: 3") + Txt("移動する数量を入力してください。") + "0/0/0:\n");
  // The character's list is shown beside the box's, without waiting.
  bool otherListDrawn = false;
  for (const Seen& s : seen) {
    if (!s.waiting && s.x == 18 && s.y == 5 && s.lines == Opt(0, "Stone×4") + Opt(1, "Sword")) otherListDrawn = true;
  }
  EXPECT_TRUE(otherListDrawn);
  // Both headers carry the bags' names.
  bool boxHeader = false, heroHeader = false;
  for (const Seen& s : seen) {
    boxHeader |= s.x == 1 && s.y == 1 && s.lines == Txt("Chest: 3/50") + "0/0/0:\n";
    heroHeader |= s.x == 18 && s.y == 1 && s.lines == Txt("Al: 6/20") + "0/0/0:\n";
  }
  EXPECT_TRUE(boxHeader);
  EXPECT_TRUE(heroHeader);

  // Putting back: the whole stack (7) is proposed and Enter takes it.
  ResetCursors();
  Keys({"DDZ", "Z", "DDDDZ", "E", "X", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(box->Count(Item(kStone)), 7);
  EXPECT_EQ(Bag().Count(Item(kStone)), 0);
}

TEST_F(ExchangeScreenTest, PuttingIntoTheBoxNamesTheBox) {
  // Entry 2, the character's items: Sword (second) into the chest.
  Keys({"DDZ", "DZ", "DDDDZ", "X", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(box->Count(Item(kSword)), 1);
  EXPECT_EQ(Bag().Count(Item(kSword)), 0);
  const auto w = Waited();
  ASSERT_GE(w.size(), 3u);
  EXPECT_NE(w[2].lines.find(Opt(4, "Chestに入れる")), std::string::npos) << w[2].lines;
}

TEST_F(ExchangeScreenTest, MoneyTransfersProposeTheWholeAmountAndMoveAtMostWhatIsHeld) {
  // Box to character: ask 150 of 100.
  Keys({"DZ", "C150E", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(box->GetMoney(), 0);
  EXPECT_EQ(Bag().GetMoney(), 150);
  auto w = Waited();
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(Geometry(w[1]), std::make_tuple(1, 1, 20, 5, 3));
  EXPECT_EQ(w[1].lines, Txt("Chest: 100ゴールド") + Txt("→Al: 50ゴールド") + Txt("移動する金額を入力してください。") +
                            "0/0/0:\n");
  // The box is empty now: it only tells the amount 0.
  ResetCursors();
  Keys({"DZ", "Z", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  w = Waited();
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w[1].lines, Txt("預金額は0ゴールドです。"));
  // Character to box: 30 of 150.
  ResetCursors();
  Keys({"DDDZ", "C30E", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(box->GetMoney(), 30);
  EXPECT_EQ(Bag().GetMoney(), 120);
}

TEST_F(ExchangeScreenTest, WithAnotherMemberThereIsNoUseEquipmentOrStatus) {
  Keys({"DDZ", "Z", "X", "X", "X"});
  Mage().GetBag()->OpenBoxScreen(0, 0, hero.get());
  const auto w = Waited();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(std::make_tuple(w[0].w, w[0].h), std::make_tuple(15, 11));
  EXPECT_EQ(w[0].lines, Txt("Mage") + Opt(0, "所持品: 0/20") + "2/2/0:\n" + Opt(1, "所持金: 0ゴールド") + "2/2/0:\n" +
                            "2/0/0:" + T() + "Al\n" + Opt(2, "所持品: 6/20") + "2/2/0:\n" + Opt(3, "所持金: 50ゴールド") +
                            "2/2/0:\n" + Opt(-1, "キャンセル"));
  // The character's own list, then its Stone's commands: no use option, and
  // the move hands over to the member.
  EXPECT_EQ(w[2].lines, Txt("Stone") + Txt("数量: 4") + Opt(1, "詳細") + Opt(2, "ホットキーに登録") + Opt(3, "捨てる") +
                            Opt(4, "Mageに渡す") + Opt(5, "キャンセル"));
  EXPECT_EQ(g_BoxScreenCursor, 4);  // cancel

  // Handing 2 of the 4 stones over, and all the money.
  ResetCursors();
  Keys({"DDZ", "Z", "DDDZ", "C2E", "X", "DZ", "E", "X"});
  Mage().GetBag()->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Mage().GetBag()->Count(Item(kStone)), 2);
  EXPECT_EQ(Bag().Count(Item(kStone)), 2);
  EXPECT_EQ(Mage().GetBag()->GetMoney(), 50);
  EXPECT_EQ(Bag().GetMoney(), 0);
  EXPECT_EQ(Waited().size(), 8u);
}

TEST_F(ExchangeScreenTest, ItemEntriesOfABoxAreIgnoredUnderTheNoItemsFlag) {
  hero->SetAilmentFlag(kCannotUseItems, true);
  Keys({"Z", "DDZ", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Waited().size(), 3u);  // the screen three times, no item menu
  // The member's exchange is not blocked.
  ResetCursors();
  Keys({"Z", "X", "X"});
  Mage().GetBag()->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Waited().size(), 3u);
  ASSERT_EQ(Waited().size(), 3u);
  EXPECT_EQ(std::make_tuple(Waited()[1].w, Waited()[1].h), std::make_tuple(15, 20));
}

TEST_F(ExchangeScreenTest, AUseThatClosesTheCallerEndsTheScreen) {
  ASSERT_EQ(box->Add(Item(kPebble), 1), 0);
  // Pebble is the box's first stack; using it asks the callers to close.
  Keys({"Z", "Z", "Z"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Waited().size(), 3u);
  EXPECT_EQ(hero->GetSelectedSlot(), nullptr);
}

}  // namespace
