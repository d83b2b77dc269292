// The item menu of a bag: its windows, equipping, attaching, using,
// discarding, the equipment filter and the run-long command cursor.

#include "ItemScreenRig.h"
#include <algorithm>
#include <tuple>

#include "game/world/EquipSlot.h"

namespace {

using namespace item_screen_rig;

class ItemMenuTest : public ItemScreenTest {
 protected:
  // Helm, Old Key, Stone x2, Sword: 7 of 20.
  void GiveStandardBag() {
    Give(kStone, 2);
    Give(kSword, 1);
    Give(kHelm, 1);
    Give(kOldKey, 1);
  }
  CEquipSlot* Slot(int id) {
    return CEquipSlot::FindByRecord(hero->GetSlots(), Rec<CEquipSlotData>(ScenarioTable::EquipSlots, id));
  }
  CItemData* Worn(int slotId) { return Slot(slotId)->item; }
};

TEST_F(ItemMenuTest, ListAndCommandWindowShowTheBagAndTheChosenStack) {
  GiveStandardBag();
  Keys({"DDZ", "X", "X"});
  EXPECT_EQ(Bag().ItemMenu(1, 1, nullptr, hero.get(), 0), 0);
  ASSERT_GE(seen.size(), 3u);
  // The header, drawn without waiting, with its bar on the second line.
  EXPECT_FALSE(seen[0].waiting);
  EXPECT_EQ(Geometry(seen[0]), std::make_tuple(1, 1, 15, 2, 3));
  EXPECT_EQ(seen[0].lines, Txt("所持品: 7/20") + "0/0/0:\n");
  // The list: a single item by its name, two with the sign and the count;
  // the values are chain positions, the cancel option is -1.
  const Seen& list = seen[1];
  EXPECT_EQ(Geometry(list), std::make_tuple(1, 5, 15, 20, 3));
  EXPECT_EQ(list.lines, Opt(0, "Helm") + Opt(1, "Old Key") + Opt(2, "Stone×2") + Opt(3, "Sword") + Opt(-1, "キャンセル"));
  const Seen& commands = seen[2];
  EXPECT_EQ(Geometry(commands),
            std::make_tuple(2, 6, 15, 8, 1));
  EXPECT_EQ(commands.lines, Txt("Stone") + Txt("数量: 2") + Opt(0, "使う") + Opt(1, "詳細") + Opt(2, "ホットキーに登録") +
                                Opt(3, "捨てる") + Opt(5, "キャンセル"));
  // The chosen index became the bag's list cursor; cancelling the commands
  // leaves the run-long command cursor alone.
  EXPECT_EQ(Bag().GetCursor(), 2);
  EXPECT_EQ(g_ItemMenuCursor, 0);
}

TEST_F(ItemMenuTest, UseOptionFollowsTheKindAndIsMissingWithoutACharacter) {
  Give(kSword, 1);
  Give(kArrow, 1);
  Keys({"Z", "X", "DZ", "X", "X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  const auto w = Waited();
  ASSERT_GE(w.size(), 4u);
  EXPECT_NE(w[1].lines.find(Opt(0, "装填")), std::string::npos) << w[1].lines;  // Arrow
  EXPECT_NE(w[3].lines.find(Opt(0, "装備")), std::string::npos) << w[3].lines;  // Sword

  Keys({"Z", "X", "X"});
  Bag().SetCursor(0);
  Bag().ItemMenu(1, 1, nullptr, nullptr, 0);
  ASSERT_GE(Waited().size(), 2u);
  EXPECT_EQ(Waited()[1].lines, Txt("Arrow") + Txt("数量: 1") + Opt(1, "詳細") + Opt(2, "ホットキーに登録") +
                                   Opt(3, "捨てる") + Opt(5, "キャンセル"));
}

TEST_F(ItemMenuTest, HeaderShowsTheBaseCapacityAndTheDifferenceWhenABonusChangedIt) {
  Give(kStone, 2);
  Bag().SetCapacity(25);
  Keys({"X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  EXPECT_EQ(seen[0].lines, Txt("所持品: 2/25 (20+5)") + "0/0/0:\n");
}

TEST_F(ItemMenuTest, EquippingTakesTheItemOutOfTheBagAndRebuildsTheList) {
  GiveStandardBag();
  Keys({"DDDZ", "Z", "X"});
  EXPECT_EQ(Bag().ItemMenu(1, 1, nullptr, hero.get(), 0), 0);
  EXPECT_EQ(Worn(kHandSlot), Item(kSword));
  EXPECT_EQ(Bag().Count(Item(kSword)), 0);
  EXPECT_EQ(Bag().GetLoad(), 5);
  EXPECT_EQ(g_ItemMenuCursor, 0);
  const auto w = Waited();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[2].lines, Opt(0, "Helm") + Opt(1, "Old Key") + Opt(2, "Stone×2") + Opt(-1, "キャンセル"));
}

TEST_F(ItemMenuTest, AFullBagCanSwapAnItemForOneOfTheSameWeight) {
  ASSERT_EQ(hero->Equip(Item(kHelm), &Bag()), 0);
  Give(kCap, 1);
  Give(kStone, 18);
  ASSERT_EQ(Bag().GetLoad(), Bag().GetCapacity());
  Keys({"Z", "Z", "X"});  // Cap is first
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  EXPECT_EQ(Worn(kHeadSlot), Item(kCap));
  EXPECT_EQ(Bag().Count(Item(kHelm)), 1);
  EXPECT_EQ(Bag().Count(Item(kCap)), 0);
  EXPECT_EQ(Bag().GetLoad(), 20);
}

TEST_F(ItemMenuTest, TheEquipmentFilterCountsHiddenStacksSoTheRightStackIsTaken) {
  GiveStandardBag();
  hero->SelectSlot(Slot(kHandSlot));
  // Second listed option: Sword, the fourth stack of the chain.
  Keys({"DZ", "Z"});
  EXPECT_EQ(Bag().ItemMenu(3, 1, nullptr, hero.get(), 1), 0);
  const auto w = Waited();
  ASSERT_EQ(w.size(), 2u);  // equipping from a slot dialog ends the menu
  EXPECT_EQ(w[0].lines, Opt(0, "Helm") + Opt(3, "Sword") + Opt(-1, "キャンセル"));
  EXPECT_EQ(Worn(kHandSlot), Item(kSword));
  EXPECT_EQ(Bag().Count(Item(kSword)), 0);
  EXPECT_EQ(Bag().Count(Item(kStone)), 2);
}

TEST_F(ItemMenuTest, AttachingLeavesTheAmmunitionInTheBag) {
  Give(kBow, 1);
  Give(kArrow, 3);
  ASSERT_EQ(Bag().Remove(Item(kBow), 1), 0);
  ASSERT_EQ(hero->Equip(Item(kBow), &Bag()), 0);
  Keys({"Z", "Z", "X"});
  EXPECT_EQ(Bag().ItemMenu(1, 1, nullptr, hero.get(), 0), 0);
  EXPECT_EQ(Slot(kHandSlot)->ammo, Item(kArrow));
  EXPECT_EQ(Bag().Count(Item(kArrow)), 3);
  EXPECT_EQ(Waited().size(), 3u);  // list, commands, list again
}

TEST_F(ItemMenuTest, UsesEndTheMenuByTheirResultBits) {
  struct Case {
    int id;
    std::vector<std::string> keys;
    int result;
    int left;  // of 2
    std::size_t waits;
  };
  // A plain item asks the caller to close too and stays; a consumed book
  // takes one and ends only this menu; a book that teaches without being
  // consumed leaves the commands open. A book's announcement is drawn and its
  // detail window waits for a key of its own.
  for (const Case& c : {Case{kStone, {"Z", "Z"}, 1, 2, 2}, Case{kTome, {"Z", "Z", "Z"}, 0, 1, 3},
                        Case{kKeptTome, {"Z", "Z", "Z", "Z", "X", "X", "X"}, 0, 2, 7}}) {
    ASSERT_EQ(Bag().Remove(Item(c.id), 99), 1);
    Give(c.id, 2);
    Bag().SetCursor(0);
    Keys(c.keys);
    EXPECT_EQ(Bag().ItemMenu(1, 1, nullptr, hero.get(), 0), c.result) << c.id;
    EXPECT_EQ(Bag().Count(Item(c.id)), c.left) << c.id;
    EXPECT_EQ(Waited().size(), c.waits) << c.id << AllLines();
    int announcements = 0;
    for (const Seen& s : seen) announcements += !s.waiting && s.lines.find("を習得しました。") != std::string::npos;
    EXPECT_EQ(announcements, c.id == kTome ? 1 : 0) << c.id << AllLines();
    Bag().Remove(Item(c.id), 99);
  }
}

TEST_F(ItemMenuTest, DiscardingTakesTheNumberTypedOrAsksForASingleItem) {
  Give(kStone, 3);
  Give(kSword, 1);
  // Stone x3: type 2; the count entry starts empty.
  Keys({"Z", "DDDZ", "2E", "Z", "X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  EXPECT_EQ(Bag().Count(Item(kStone)), 1);
  EXPECT_EQ(g_ItemMenuCursor, 3);
  auto w = Waited();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(Geometry(w[2]), std::make_tuple(3, 7, 20, 5, 1));
  EXPECT_EQ(w[2].lines, Txt("Stone") + Txt("数量: 3") + Txt("捨てる数量を入力してください。") + "0/0/0:\n");
  EXPECT_EQ(std::make_tuple(w[3].x, w[3].y, w[3].w, w[3].h), std::make_tuple(4, 8, 20, 5));
  EXPECT_EQ(w[3].lines, Txt("『Stone』を捨てました。"));

  // The single Sword: the question starts on "いいえ"; "はい" discards it.
  Keys({"DZ", "Z", "UZ", "Z", "X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  EXPECT_EQ(Bag().Count(Item(kSword)), 0);
  w = Waited();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[2].lines, Txt("Sword") + "0/0/0:" + T() + "このアイテムを捨てますか？\n" + Opt(0, "はい") + Opt(1, "いいえ"));
}

TEST_F(ItemMenuTest, DetailsShowTheItemsHelpInATallWindow) {
  Give(kHelm, 1);
  Keys({"Z", "DZ", "Z", "X", "X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  const auto w = Waited();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(Geometry(w[2]), std::make_tuple(3, 7, 20, 20, 3));
  EXPECT_EQ(w[2].lines.rfind(Txt("Helm"), 0), 0u) << w[2].lines;
  EXPECT_GT(std::count(w[2].lines.begin(), w[2].lines.end(), '\n'), 3);
  EXPECT_EQ(g_ItemMenuCursor, 1);
  // The commands come back after the details.
  EXPECT_EQ(w[3].lines, w[1].lines);
}

TEST_F(ItemMenuTest, ShortcutRegistrationWithoutAChosenSlotDoesNothing) {
  Give(kHelm, 1);
  std::vector<std::string> calls;
  SetWorldCallHook([&calls](const char* call) { calls.push_back(call); });
  // The third window is the shortcut menu's, cancelled.
  Keys({"Z", "DDZ", "X", "X", "X"});
  Bag().ItemMenu(1, 1, nullptr, hero.get(), 0);
  SetWorldCallHook({});
  EXPECT_EQ(calls, std::vector<std::string>{"ShortcutRegisterMenu"});
  ASSERT_EQ(Waited().size(), 5u);
  EXPECT_EQ(Waited()[2].w, 10);
  EXPECT_EQ(Waited()[2].h, 4);
}

}  // namespace

namespace {

using namespace item_screen_rig;

class ItemMenuExitTest : public ItemScreenTest {
 protected:
  int waitsSeen_ = 0;
};

// Closing the main window while the command window waits reaches the exit
// hook; the menu's windows unwind without touching the bag or the hero.
TEST_F(ItemMenuExitTest, AWindowCloseInsideTheMenuReachesTheExitHookCleanly) {
  Give(kStone, 2);
  const Bytes before = State();
  SetWindowWatch([this](const CMessageWindow&, bool waiting) {
    if (waiting && ++waitsSeen_ == 2) QueueClose();
    if (waiting && waitsSeen_ == 1) TapRepeatedly(5, SDL_SCANCODE_Z, 40);
  });
  EXPECT_THROW(Bag().ItemMenu(1, 1, nullptr, hero.get(), 0), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(waitsSeen_, 2);
  EXPECT_EQ(State(), before);
}

}  // namespace
