// Every refusal of the item screens shows its message and changes nothing:
// the serialised characters, bags and box are byte-identical before and
// after. Entries of 0, cancelled entries and "いいえ" change nothing either.

#include <functional>

#include "ItemScreenRig.h"
#include "game/world/EquipSlot.h"

namespace {

using namespace item_screen_rig;

// The rows below set up and run through the fixture from outside.
class ItemRefusalTest : public ItemScreenTest {
 public:
  using ItemScreenTest::Give;
  using ItemScreenTest::hero;
  using ItemScreenTest::Item;
  using ItemScreenTest::Mage;
  // Leaves the item worn and not in the bag, so that it takes no row in the item list. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Wear(int id) {
    Give(id, 1);
    ASSERT_EQ(Bag().Remove(Item(id), 1), 0);
    ASSERT_EQ(hero->Equip(Item(id), &Bag()), 0);
  }
  // The pointer is good for the current row only: the loop clears the boxes after each row and
  // sets it back to null.
  void MakeBox(int capacity) {
    ASSERT_TRUE(CreateItemBox(1, "Chest", capacity));
    box = FindItemBox(1);
  }
  CItemBag* box = nullptr;
};

// One refusal: setUp runs before the snapshot, so whatever it changes is not counted against the
// screen; run opens the screen and returns once the keys have closed it.
struct Row {
  const char* name;
  std::function<void(ItemRefusalTest&)> setUp;
  std::function<void(ItemRefusalTest&)> run;
  // One entry for each window that waits, in order. The number of entries is checked too, so a
  // window too many or too few fails the row.
  std::vector<std::string> keys;
  std::string message;  // the lines of the message window; empty for none
};

// The filter is 0 except in the "wrong slot" row, which selects a slot first and passes 1.
void HeroMenu(ItemRefusalTest& t, int filter) { t.hero->GetBag()->ItemMenu(1, 1, nullptr, t.hero.get(), filter); }

TEST_F(ItemRefusalTest, RefusalsShowTheirMessageAndChangeNothing) {
  const auto menu = [](ItemRefusalTest& t) { HeroMenu(t, 0); };
  // Reads t.box when the row runs, after setUp has made the box.
  const auto boxScreen = [](ItemRefusalTest& t) { t.box->OpenBoxScreen(0, 0, t.hero.get()); };
  const auto sell = [](ItemRefusalTest& t) { t.hero->GetBag()->SellMenu(0, 0, 50); };
  // After the message the commands come back: cancel them and the list.
  const std::vector<std::string> use = {"Z", "Z", "Z", "X", "X"};
  // In the box scripts the first window's Z opens the box's items and DDZ the hero's. A single
  // item brings a question that starts on "no", a stack asks for a number. Rows with an empty
  // message rely on the key count to show that no message window waited.
  const std::vector<Row> rows = {
      {"level", [](ItemRefusalTest& t) { t.Give(kHeavy, 1); }, menu, use, "Heavy\n必要レベルに達していません。"},
      {"skill", [](ItemRefusalTest& t) { t.Give(kRune, 1); }, menu, use, "Rune\n必要スキルが不足しています。"},
      {"no slot",
       [](ItemRefusalTest& t) { ASSERT_EQ(t.Mage().GetBag()->Add(t.Item(kSword), 1), 0); },
       [](ItemRefusalTest& t) { t.Mage().GetBag()->ItemMenu(1, 1, nullptr, &t.Mage(), 0); }, use,
       "Sword\nこのアイテムは装備できません。"},
      {"wrong slot",
       [](ItemRefusalTest& t) {
         // Sword fits the hand slot only, so selecting the head slot makes the refusal depend on
         // the slot, not on the character.
         t.Give(kSword, 1);
         t.hero->SelectSlot(CEquipSlot::FindByRecord(t.hero->GetSlots(), Rec<CEquipSlotData>(ScenarioTable::EquipSlots,
                                                                                                  kHeadSlot)));
       },
       [](ItemRefusalTest& t) { HeroMenu(t, 1); }, use, "Sword\n指定された箇所には装備できません。"},
      {"weight",
       [](ItemRefusalTest& t) {
         // Sword at 2 and eighteen Stones at 1 fill the hero's 20. Swapping would take out the
         // Sword and bring back the Club at 5, which makes 23.
         t.Wear(kClub);
         t.Give(kSword, 1);
         t.Give(kStone, 18);
       },
       menu, {"DZ", "Z", "Z", "X", "X"}, "Sword\nアイテム容量が不足しています。"},
      {"no weapon", [](ItemRefusalTest& t) { t.Give(kArrow, 1); }, menu, use, "Arrow\n武器を装備していません。"},
      {"wrong weapon",
       [](ItemRefusalTest& t) {
         // Only Bow names an ammunition category, so a worn Sword reaches the second check, past
         // the one for having no weapon at all.
         t.Wear(kSword);
         t.Give(kArrow, 1);
       },
       menu, use, "Arrow\n現在の武器には装填できません。"},
      {"discard forbidden", [](ItemRefusalTest& t) { t.Give(kOldKey, 1); }, menu, {"Z", "DDDZ", "Z", "X", "X"},
       "Old Key\nこのアイテムは捨てられません。"},
      {"discard 0", [](ItemRefusalTest& t) { t.Give(kStone, 3); }, menu, {"Z", "DDDZ", "0E", "X", "X"}, ""},
      {"discard cancelled", [](ItemRefusalTest& t) { t.Give(kStone, 3); }, menu, {"Z", "DDDZ", "2X", "X", "X"}, ""},
      {"discard no", [](ItemRefusalTest& t) { t.Give(kStone, 1); }, menu, {"Z", "DDDZ", "Z", "X", "X"}, ""},
      {"hand over forbidden",
       [](ItemRefusalTest& t) {
         // A box of 50 has ample room, so only the Key category's ban on transfers can refuse.
         t.MakeBox(50);
         t.Give(kOldKey, 1);
       },
       boxScreen, {"DDZ", "Z", "DDDDZ", "Z", "X", "X", "X"}, "『Old Key』は手放せません。"},
      {"take out forbidden",
       [](ItemRefusalTest& t) {
         // The key is added directly, since the screen would refuse to put it there.
         t.MakeBox(50);
         ASSERT_EQ(t.box->Add(t.Item(kOldKey), 1), 0);
       },
       boxScreen, {"Z", "Z", "DDDDZ", "Z", "X", "X", "X"}, "『Old Key』は取り出せません。"},
      {"box full",
       [](ItemRefusalTest& t) {
         // E accepts the proposed number, all 3 Stones. The box has room for 2, and the move is
         // refused whole instead of being cut to fit.
         t.MakeBox(2);
         t.Give(kStone, 3);
       },
       boxScreen, {"DDZ", "Z", "DDDDZ", "E", "Z", "X", "X", "X"}, "移動先のアイテム容量が不足しています。"},
      {"move 0",
       [](ItemRefusalTest& t) {
         // C empties the proposed number before 0 is typed.
         t.MakeBox(50);
         t.Give(kStone, 3);
       },
       boxScreen, {"DDZ", "Z", "DDDDZ", "C0E", "X", "X", "X"}, ""},
      {"member's bag full",
       [](ItemRefusalTest& t) {
         // Calling Mage() here also creates her before the snapshot. Created later, she would add
         // her bytes to the second one alone and the comparison would fail.
         t.Give(kStone, 3);
         t.Mage().GetBag()->SetCapacity(1);
       },
       [](ItemRefusalTest& t) { t.Mage().GetBag()->OpenBoxScreen(0, 0, t.hero.get()); },
       {"DDZ", "Z", "DDDZ", "E", "Z", "X", "X", "X"}, "移動先のアイテム容量が不足しています。"},
      {"sell forbidden", [](ItemRefusalTest& t) { t.Give(kOldKey, 1); }, sell, {"Z", "Z", "Z", "X", "X"},
       "Old Key\nこのアイテムは売却できません。"},
      {"sell 0", [](ItemRefusalTest& t) { t.Give(kStone, 3); }, sell, {"Z", "Z", "0E", "X", "X"}, ""},
      {"sell no", [](ItemRefusalTest& t) { t.Give(kStone, 1); }, sell, {"Z", "Z", "Z", "X", "X"}, ""},
      {"transfer 0",
       [](ItemRefusalTest& t) {
         t.MakeBox(50);
         t.box->ChangeMoney(100);
       },
       boxScreen, {"DZ", "C0E", "X"}, ""},
      {"transfer cancelled",
       [](ItemRefusalTest& t) {
         t.MakeBox(50);
         t.hero->GetBag()->ChangeMoney(100);
       },
       boxScreen, {"DDDZ", "X", "X"}, ""},
  };
  for (const Row& row : rows) {
    // The screens keep their cursors in globals, so a row would otherwise start where the last one
    // stopped and its D presses would miss.
    ResetCursors();
    row.setUp(*this);
    const Bytes before = State(box);
    // Also empties the list of windows seen, so the checks below concern this row alone.
    Keys(row.keys);
    row.run(*this);
    EXPECT_EQ(State(box), before) << row.name;
    if (!row.message.empty()) {
      // Turns the message into dump lines: "Heavy\n..." gives one Txt line for the name and one
      // for the reason. The last piece has no line break after it and is added after the loop.
      std::string lines;
      std::size_t from = 0;
      for (std::size_t nl; (nl = row.message.find('\n', from)) != std::string::npos; from = nl + 1) {
        lines += Txt(row.message.substr(from, nl - from));
      }
      lines += Txt(row.message.substr(from));
      EXPECT_TRUE(WaitedWith(lines)) << row.name << "\n" << AllLines();
    }
    // Every key of the row was used: nothing was left waiting.
    EXPECT_EQ(Waited().size(), row.keys.size()) << row.name;
    // A fresh character and bag for the next row.
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    hero->SetName("Hero", "Al");
    // The assignment above destroyed the old hero, so the global must be pointed at the new one
    // before anything uses it.
    g_ControlledChara = hero.get();
    // Without this the next row's State would include her, with whatever this row did to her bag.
    mage.reset();
    ClearItemBoxes();
    box = nullptr;
  }
}

}  // namespace
