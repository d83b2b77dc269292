// The play step's shortcut buttons: which slot a frame takes, when nothing
// happens, and the refusals of items and magic in their windows.

#include <functional>

#include "game/world/LearnedEntries.h"
#include "game/world/ShortcutFixture.h"

namespace {

using ShortcutKeysTest = ShortcutTest;

// Each row fills common slot 0, presses F1 for one poll and compares three results: the window
// shown, the potion's use event and the number of casts. Setups start from a full gauge and full
// life, so a row changes only what its outcome depends on.
TEST_F(ShortcutKeysTest, UsesAndRefusalsByCase) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* text;  // the refusal window's lines; "" for no window
    bool itemUsed;
    int casts;
  };
  auto common = [](int i) -> CShortcut& { return g_CommonShortcuts[i]; };
  const Case cases[] = {
      {"gauge not full",
       [&] {
         common(0).SetItem(Item(kPotion));
         hero->GetBag()->Add(Item(kPotion), 1);
         // One short of the gauge's maximum of 10 is already too little, and it stops the use
         // without a window although the potion is in the bag.
         hero->Status(kAction) = 9.0f;
       },
       "", false, 0},
      {"knocked out",
       [&] {
         common(0).SetItem(Item(kPotion));
         hero->GetBag()->Add(Item(kPotion), 1);
         hero->Status(kLife) = 0.0f;
       },
       "", false, 0},
      {"plain item", [&] { common(0).SetItem(Item(kPotion)); hero->GetBag()->Add(Item(kPotion), 1); }, "", true, 0},
      {"no record", [&] { common(0).SetItem(nullptr); }, "", false, 0},
      {"used up", [&] { common(0).SetItem(Item(kPotion)); }, "0/0/0:{111111}『ポーション』がありません。\n", false, 0},
      {"equipment",
       [&] {
         common(0).SetItem(Item(kSword));
         hero->GetBag()->Add(Item(kSword), 1);
       },
       "", false, 0},
      {"level",
       [&] {
         common(0).SetItem(Item(kStone));
         hero->GetBag()->Add(Item(kStone), 1);
       },
       "0/0/0:{111111}Stone\n0/0/0:{111111}必要レベルに達していません。\n", false, 0},
      {"skill",
       [&] {
         common(0).SetItem(Item(kManual));
         hero->GetBag()->Add(Item(kManual), 1);
       },
       "0/0/0:{111111}Manual\n0/0/0:{111111}必要スキルが不足しています。\n", false, 0},
      {"unlearned", [&] { common(0).SetMagic(Magic(kSpark)); }, "0/0/0:{111111}『Spark』は未修得です。\n", false, 0},
      {"life short",
       [&] {
         // Drain costs 20 life and the hero has 10. It is learned first, since an unlearned magic
         // is refused with a different text.
         common(0).SetMagic(Magic(kDrain));
         hero->GainMagic(Magic(kDrain));
       },
       "0/0/0:{111111}HPが不足しています。\n", false, 0},
      {"magic short",
       [&] {
         common(0).SetMagic(Magic(kSpark));
         hero->GainMagic(Magic(kSpark));
       },
       "0/0/0:{111111}MPが不足しています。\n", false, 0},
      {"cast",
       [&] {
         common(0).SetMagic(Magic(kSpark));
         hero->GainMagic(Magic(kSpark));
         // Exactly Spark's cost: 5 against 5 is enough to cast.
         hero->Status(kMagic) = 5.0f;
       },
       "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hero drops the bag and the learned magic of the row before. The assignment deletes the
    // old hero, so g_ControlledChara has to be pointed at the new one before the poll.
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    for (int i : {kAction, kActionMax, kLife, kLifeMax}) hero->Status(i) = 10.0f;
    g_ControlledChara = hero.get();
    common(0).Clear();
    shown_.clear();
    casts = 0;
    c.setup();
    // The answer is queued ahead of the poll because the refusal window takes it while the poll is
    // still running. Rows without a window queue none, and AllAnswered then confirms that a queued
    // one was really taken.
    if (*c.text) Answer({"z"});
    PressNow({SDL_SCANCODE_F1});
    hero->PollShortcutKeys();
    ASSERT_TRUE(AllAnswered());
    if (*c.text) {
      // An assertion rather than an expectation, because the checks below index shown_[0].
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_EQ(LinesOf(0), c.text);
      EXPECT_EQ(shown_[0].x, 4);
      EXPECT_EQ(shown_[0].y, 1);
      EXPECT_EQ(shown_[0].w, 20);
      EXPECT_EQ(shown_[0].h, 5);
    } else {
      EXPECT_TRUE(shown_.empty());
    }
    // When the slot does not hold an item the lookup is made with null, which must find no event.
    EXPECT_EQ(TakeItemUseEvent(common(0).GetKind() == CShortcut::kItem ? Item(kPotion) : nullptr) != nullptr,
              c.itemUsed);
    EXPECT_EQ(casts, c.casts);
    // An event left over here would be found by the next row's lookup.
    ClearUseEvents();
  }
}

// The ailments that forbid items and magic hold for the buttons and for a
// slot's own use alike: nothing happens and no window opens, also where the
// use would have been refused with a text. The other ailment does not stop
// the use.
TEST_F(ShortcutKeysTest, TheAilmentsThatForbidItemsAndMagicStopTheirSlotsSilently) {
  struct Case {
    const char* name;
    int ailment;
    bool magic;    // the slot holds the castable magic, else the potion
    bool inBag;    // the potion is in the bag
    bool byButton;  // F1, else the slot's use as the slot menu runs it
    bool used;
  };
  const Case cases[] = {
      {"items forbidden, button", kCannotUseItems, false, true, true, false},
      {"items forbidden, slot menu", kCannotUseItems, false, true, false, false},
      {"items forbidden, used up", kCannotUseItems, false, false, true, false},
      {"magic forbidden, button", kCannotUseMagic, true, false, true, false},
      {"magic forbidden, slot menu", kCannotUseMagic, true, false, false, false},
      {"magic forbidden, item", kCannotUseMagic, false, true, true, true},
      {"items forbidden, magic", kCannotUseItems, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    for (int i : {kAction, kActionMax, kLife, kLifeMax}) hero->Status(i) = 10.0f;
    // Spark is learned and its cost of 5 covered in every row, so in the magic rows the ailment
    // alone can stop the cast.
    hero->Status(kMagic) = 5.0f;
    hero->GainMagic(Magic(kSpark));
    if (c.inBag) hero->GetBag()->Add(Item(kPotion), 1);
    hero->SetAilmentFlag(c.ailment, true);
    g_ControlledChara = hero.get();
    if (c.magic) {
      g_CommonShortcuts[0].SetMagic(Magic(kSpark));
    } else {
      g_CommonShortcuts[0].SetItem(Item(kPotion));
    }
    // No answer is scripted in this test, since no row may open a window, not even the one whose
    // potion is missing from the bag.
    shown_.clear();
    casts = 0;
    bool used = false;
    if (c.byButton) {
      PressNow({SDL_SCANCODE_F1});
      hero->PollShortcutKeys();
    } else {
      used = g_CommonShortcuts[0].Use(4, 1);
    }
    EXPECT_TRUE(shown_.empty());
    const bool itemUsed = TakeItemUseEvent(Item(kPotion)) != nullptr;
    // A slot holds either the potion or Spark, so one flag covers both: an item use shows as an
    // event, a cast as a count of exactly 1.
    EXPECT_EQ(itemUsed || casts == 1, c.used);
    // The result of Use must agree with what happened; the button path has no result to compare.
    if (!c.byButton) {
      EXPECT_EQ(used, c.used);
    }
    if (!c.used) {
      // A silent stop must also cost nothing: the bag keeps its potion if it had one, the gauge
      // stays at 10 and the magic at 5.
      EXPECT_EQ(hero->GetBag()->Count(Item(kPotion)), c.inBag ? 1 : 0);
      EXPECT_EQ(hero->Status(kAction), 10.0f);
      EXPECT_EQ(hero->Status(kMagic), 5.0f);
    }
    ClearUseEvents();
  }
}

// The bag is left empty, so F3, which reaches common slot 2, ends in the refusal window. The slot
// must still hold the potion's record afterwards.
TEST_F(ShortcutKeysTest, AUsedUpItemStaysRegistered) {
  g_CommonShortcuts[2].SetItem(Item(kPotion));
  Answer({"z"});
  PressNow({SDL_SCANCODE_F3});
  hero->PollShortcutKeys();
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(g_CommonShortcuts[2].GetRecord(), Item(kPotion));
}

// F5 stands for common slot 4 and the 2 key for personal slot 1. Both slots are made usable, so
// only the order of choice decides which one acts.
TEST_F(ShortcutKeysTest, TheCommonSlotWinsOverAPersonalOneInTheSameFrame) {
  hero->GainMagic(Magic(kSpark));
  hero->Status(kMagic) = 5.0f;
  g_CommonShortcuts[4].SetMagic(Magic(kSpark));
  hero->Shortcut(1).SetItem(Item(kPotion));
  hero->GetBag()->Add(Item(kPotion), 1);
  PressNow({SDL_SCANCODE_F5, SDL_SCANCODE_2});
  hero->PollShortcutKeys();
  EXPECT_EQ(casts, 1);
  // The potion's use must not be posted as well: one frame takes one slot.
  EXPECT_EQ(TakeItemUseEvent(Item(kPotion)), nullptr);

  // Alone, the personal button uses its slot (once the gauge the cast
  // spent is full again).
  hero->Status(kAction) = hero->Status(kActionMax);
  PressNow({SDL_SCANCODE_2});
  hero->PollShortcutKeys();
  EXPECT_NE(TakeItemUseEvent(Item(kPotion)), nullptr);
  EXPECT_EQ(casts, 1);
}

// The 0 key reaches personal slot 9, the last of the number row. The bag starts with two tomes, so
// a count of 1 afterwards shows that one was taken and not the whole stack.
TEST_F(ShortcutKeysTest, AnItemThatIsUsedUpLosesOneFromTheBagAndPostsItsUse) {
  hero->Shortcut(9).SetItem(Item(kTome));
  hero->GetBag()->Add(Item(kTome), 2);
  Answer({"z", "z"});  // the learned magic's detail, where it waits
  PressNow({SDL_SCANCODE_0});
  hero->PollShortcutKeys();
  // The tome's record names Spark as its magic, so using the book is what teaches it; the hero did
  // not know it before.
  EXPECT_TRUE(hero->KnowsMagic(Magic(kSpark)));
  EXPECT_EQ(hero->GetBag()->Count(Item(kTome)), 1);
  EXPECT_NE(TakeItemUseEvent(Item(kTome)), nullptr);
  // The slot outlives the use, as it does when an item has run out.
  EXPECT_EQ(hero->Shortcut(9).GetRecord(), Item(kTome));
}

}  // namespace
