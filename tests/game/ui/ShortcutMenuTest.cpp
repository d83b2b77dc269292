// The shortcut menu: captions, the two pages, registering, the slot menu's
// use and reset, and what the menu leaves on the screen.

#include "foundation/core/FileStream.h"
#include "game/world/ShortcutFixture.h"
#include "support/ByteBuilder.h"

namespace {

using ShortcutMenuTest = ShortcutTest;

// Writes the slot's caption into a window of its own and returns the dumped line, so the colour is
// compared along with the text.
std::string Caption(const CShortcut& slot) {
  CMessageWindow window;
  window.Init(0, 0, 20, 2, 0);
  slot.FormatShortcutName(&window);
  return DumpWindowLines(window);
}

TEST_F(ShortcutMenuTest, CaptionsByKindAndRecord) {
  // Makes a slot from its stored form, a 32-bit kind followed by a 32-bit id. This reaches states
  // that the setters here do not give: an id with no record and an unknown kind.
  auto read = [this](int kind, int id) {
    CShortcut slot;
    CFileStream stream;
    EXPECT_TRUE(OpenOverBytes(dir, ByteBuilder().I32(kind).I32(id).Bytes(), stream));
    EXPECT_TRUE(slot.Read(stream));
    return slot;
  };
  CShortcut potion, lost, spark;
  potion.SetItem(Item(kPotion));
  // A null item still sets the kind, so the caption reads アイテム(-), where an untouched slot shows
  // just a dash.
  lost.SetItem(nullptr);
  spark.SetMagic(Magic(kSpark));
  struct Case {
    CShortcut slot;
    const char* caption;
  } cases[] = {
      {CShortcut(), "0/0/0:{111111}-\n"},
      {potion, "0/0/0:{111111}アイテム(ポーション)\n"},
      {lost, "0/0/0:{111111}アイテム(-)\n"},
      {spark, "0/0/0:{111111}魔法(Spark)\n"},
      {read(1, 99), "0/0/0:{111111}アイテム(-)\n"},  // an id the scenario no longer has
      {read(3, 1), "0/0/0:{111111}-\n"},             // a kind of nothing
  };
  for (const Case& c : cases) EXPECT_EQ(Caption(c.slot), c.caption);
  // The slot counts as empty although its caption still names the item kind: without a record the
  // kind alone does not fill it.
  EXPECT_TRUE(cases[4].slot.IsEmpty());
  EXPECT_TRUE(cases[5].slot.IsEmpty());
}

TEST_F(ShortcutMenuTest, TheCommonListReturnsTheChosenSlotWithoutUseMode) {
  g_CommonShortcuts[0].SetItem(Item(kPotion));
  // The z takes the common page and dz the second slot. Without use mode, choosing a slot ends the
  // menu and returns it, even when it is empty as here.
  Answer({"z", "dz"});
  EXPECT_EQ(ShortcutRegisterMenu(2, 3, false), &g_CommonShortcuts[1]);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].x, 2);
  EXPECT_EQ(shown_[0].y, 3);
  EXPECT_EQ(shown_[0].w, 10);
  EXPECT_EQ(shown_[0].h, 4);
  EXPECT_EQ(shown_[0].style, kWindowTranslucent);
  EXPECT_EQ(LinesOf(0),
            "0/0/0:{111111}ショートカット\n1/2/1:{111111}共通\n1/2/2:{111111}個別\n1/2/0:{111111}戻る\n");
  EXPECT_EQ(shown_[1].x, 3);
  EXPECT_EQ(shown_[1].y, 4);
  EXPECT_EQ(shown_[1].w, 20);
  EXPECT_EQ(shown_[1].h, 12);
  std::string list = "0/0/0:{111111}共通ショートカット\n1/2/1:{111111}< 1>: アイテム(ポーション)\n";
  // Numbers below 10 are padded with a space to keep the column even: "< 9>", then "<10>".
  for (int i = 2; i <= 10; ++i) list += "1/2/" + std::to_string(i) + ":{111111}<" + (i < 10 ? " " : "") + std::to_string(i) + ">: -\n";
  list += "1/2/0:{111111}戻る\n";
  EXPECT_EQ(LinesOf(1), list);
  EXPECT_EQ(g_ShortcutPage, 0);
  // Positions count from 0 and the labels from 1, so the slot shown as < 2> is kept as 1.
  EXPECT_EQ(g_CommonSlotPos, 1);
}

TEST_F(ShortcutMenuTest, ThePersonalPageListsTheControlledCharactersSlots) {
  hero->Shortcut(0).SetMagic(Magic(kSpark));
  // The dz moves from the common page to the personal one, and z takes its first slot.
  Answer({"dz", "z"});
  EXPECT_EQ(ShortcutRegisterMenu(0, 0, false), &hero->Shortcut(0));
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_NE(LinesOf(1).find("0/0/0:{111111}個別ショートカット\n1/2/1:{111111}< 1>: 魔法(Spark)\n"), std::string::npos);
  EXPECT_EQ(g_ShortcutPage, 1);
  EXPECT_EQ(g_PersonalSlotPos, 0);
}

TEST_F(ShortcutMenuTest, CancellingEverywhereGivesNothingAndPutsTheScreenBack) {
  const std::uint64_t before = PictureChecksum(*g_Screen);
  // The z opens the slot list, the first x goes back to the page menu and the second leaves it,
  // which makes three windows.
  Answer({"z", "x", "x"});
  EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), nullptr);
  EXPECT_TRUE(AllAnswered());
  EXPECT_EQ(shown_.size(), 3u);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
}

TEST_F(ShortcutMenuTest, ResetInTheSlotMenuEmptiesTheSlotAndTheListComesBack) {
  g_CommonShortcuts[0].SetItem(Item(kPotion));
  // The page, the slot, then dz to pass over use and take reset. The two x then leave the list and
  // the page menu.
  Answer({"z", "z", "dz", "x", "x"});
  EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), nullptr);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 5u);
  EXPECT_EQ(shown_[2].x, 3);
  EXPECT_EQ(shown_[2].y, 3);
  EXPECT_EQ(shown_[2].w, 15);
  EXPECT_EQ(shown_[2].h, 4);
  EXPECT_EQ(LinesOf(2),
            "0/0/0:{111111}アイテム(ポーション)\n1/2/1:{111111}使う\n1/2/2:{111111}リセット\n1/2/0:{111111}戻る\n");
  EXPECT_NE(LinesOf(3).find("< 1>: -\n"), std::string::npos);
  EXPECT_TRUE(g_CommonShortcuts[0].IsEmpty());
  // The slot menu keeps its own position, now on reset. A later test that wants use at once has to
  // set it back to 0.
  EXPECT_EQ(g_SlotMenuPos, 1);
}

TEST_F(ShortcutMenuTest, ASlotWithoutARecordOpensNoSlotMenu) {
  g_CommonShortcuts[0].SetItem(nullptr);
  Answer({"z", "z", "x", "x"});
  EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), nullptr);
  ASSERT_EQ(shown_.size(), 4u);
  // The width tells the windows apart: the list is 20 wide and the slot menu 15.
  EXPECT_EQ(shown_[2].w, 20);  // the list again
}

TEST_F(ShortcutMenuTest, AUseEndsTheWholeMenuAndLeavesItsWindowsForPlayToRedraw) {
  g_CommonShortcuts[0].SetItem(Item(kPotion));
  hero->GetBag()->Add(Item(kPotion), 2);
  const std::uint64_t before = PictureChecksum(*g_Screen);
  Answer({"z", "z", "z"});
  // In use mode the slot is returned only after a successful use. A cancel, a reset or a refused
  // use leads back to the list, and leaving from there gives null.
  EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), &g_CommonShortcuts[0]);
  EXPECT_TRUE(AllAnswered());
  EXPECT_EQ(shown_.size(), 3u);
  // The use is handed on as an event for the item, and the slot keeps its potion for the next
  // time.
  EXPECT_NE(TakeItemUseEvent(Item(kPotion)), nullptr);
  // Unlike a cancel, a use does not put the picture back, so the checksum must differ.
  EXPECT_NE(PictureChecksum(*g_Screen), before);
  EXPECT_EQ(g_CommonShortcuts[0].GetRecord(), Item(kPotion));
}

TEST_F(ShortcutMenuTest, ARefusedUseShowsItsTextAndReturnsToTheList) {
  g_CommonShortcuts[0].SetMagic(Magic(kSpark));
  // The third z tries to cast and the fourth closes the refusal. The two x then leave the list and
  // the page menu.
  Answer({"z", "z", "z", "z", "x", "x"});
  EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), nullptr);
  ASSERT_TRUE(AllAnswered());
  ASSERT_EQ(shown_.size(), 6u);
  // A slot that holds magic offers 唱える where one with an item offers 使う.
  EXPECT_NE(LinesOf(2).find("唱える"), std::string::npos);
  EXPECT_EQ(shown_[3].x, 4);  // the slot menu's place + 1
  EXPECT_EQ(shown_[3].y, 4);
  EXPECT_EQ(LinesOf(3), "0/0/0:{111111}『Spark』は未修得です。\n");
  EXPECT_EQ(casts, 0);
}

// The camp menu's way to a slot: under the ailment that forbids what the
// slot holds, its use option does nothing, silently, and the list comes
// back as after a cancel.
TEST_F(ShortcutMenuTest, UnderTheAilmentThatForbidsItTheSlotMenuUsesNothing) {
  // The hero owns the potion, knows the spell and has magic to spend, so the ailment is the one
  // thing left to stop the use. An unlearned spell would open the refusal window instead.
  hero->GetBag()->Add(Item(kPotion), 2);
  hero->GainMagic(Magic(kSpark));
  hero->Status(kMagic) = 5.0f;
  struct Case {
    int ailment;
    bool magic;
  } cases[] = {{kCannotUseItems, false}, {kCannotUseMagic, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magic ? "magic" : "item");
    // Both flags are written on each pass, so the second case also clears the ailment set by the
    // first.
    hero->SetAilmentFlag(kCannotUseItems, c.ailment == kCannotUseItems);
    hero->SetAilmentFlag(kCannotUseMagic, c.ailment == kCannotUseMagic);
    if (c.magic) {
      g_CommonShortcuts[0].SetMagic(Magic(kSpark));
    } else {
      g_CommonShortcuts[0].SetItem(Item(kPotion));
    }
    // The slot menu remembers its position, so it is set to the first option and the third z is
    // sure to pick use.
    g_SlotMenuPos = 0;
    shown_.clear();
    Answer({"z", "z", "z", "x", "x"});
    EXPECT_EQ(ShortcutRegisterMenu(1, 1, true), nullptr);
    ASSERT_TRUE(AllAnswered());
    // The page menu, the list, the slot menu, the list and the page menu. A refusal text would
    // have added a sixth window and needed one more answer.
    ASSERT_EQ(shown_.size(), 5u);
    EXPECT_EQ(shown_[3].w, 20);  // the list again, no refusal window
    EXPECT_EQ(TakeItemUseEvent(Item(kPotion)), nullptr);
    EXPECT_EQ(casts, 0);
    EXPECT_EQ(hero->GetBag()->Count(Item(kPotion)), 2);
  }
}

}  // namespace
