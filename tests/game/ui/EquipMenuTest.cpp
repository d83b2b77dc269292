// The equipment list and the slot dialog: the lines of the slots, the
// dialog's options by what the slot holds, removal and its refusal.

#include "CampFixture.h"
#include "game/ui/ItemScreens.h"

namespace {

class EquipMenuTest : public CampTest {
 protected:
  // Takes one of the item from the bag and equips it as the item menu does.
  void Wear(int id) {
    CItemData* item = Rec<CItemData>(ScenarioTable::Items, id);
    hero->SelectSlot(nullptr);
    ASSERT_EQ(hero->Equip(item, hero->GetBag()), 0);
  }
  std::string T() const { return Colour(CScenario::GetTextColor()); }
};

TEST_F(EquipMenuTest, ListsEverySlotWithATwoSlotItemOnceAndItsLinkBelow) {
  Start();
  Wear(kGreatSword);
  CMessageWindow window;
  window.Init(0, 0, 15, 10, kWindowTranslucent);
  // Marks left over from another walk do not hide a slot.
  SlotAt(0)->marks = CEquipSlot::kMarkTaken;
  EXPECT_EQ(CEquipSlot::PushOptions(hero->GetSlots(), &window), 4);
  const std::string t = T();
  EXPECT_EQ(DumpWindowLines(window), "1/2/0:" + t + "頭: -\n1/2/1:" + t + "右手: Great\n1/2/2:" + t + "+左手: " +
                                         Colour(CScenario::GetColorEquipped()) + "Great\n1/2/3:" + t + "体: -\n");
}

// The list's cursor is the slot's position; the chosen slot becomes the
// selected one and its dialog opens one tile further in.
TEST_F(EquipMenuTest, ChoosingASlotOpensItsDialog) {
  Start();
  Wear(kSword);
  Then("EquipList", SDL_SCANCODE_Z, [this] { hero->equipListCursor = 1; });
  Then("SlotDialog", SDL_SCANCODE_X);
  Then("EquipList", SDL_SCANCODE_X);
  hero->EquipMenu(1, 1, hero->GetBag());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ((std::vector<int>{seen[0].x, seen[0].y, seen[0].w, seen[0].h, seen[0].style}),
            (std::vector<int>{1, 1, 15, 10, kWindowTranslucent | kWindowArrows}));
  EXPECT_EQ(seen[0].dump.substr(0, seen[0].dump.find('\n')), "0/0/0:" + T() + "装備");
  EXPECT_NE(seen[0].dump.find("右手: Sword\n"), std::string::npos);
  EXPECT_NE(seen[0].dump.find("1/2/-1:" + T() + "キャンセル"), std::string::npos);
  EXPECT_EQ((std::vector<int>{seen[1].x, seen[1].y, seen[1].w, seen[1].h, seen[1].style}),
            (std::vector<int>{2, 2, 15, 6, kWindowTranslucent}));
  EXPECT_EQ(hero->GetSelectedSlot(), SlotAt(1));
  EXPECT_EQ(hero->equipListCursor, 1);
}

TEST_F(EquipMenuTest, DialogOffersWhatTheSlotAllows) {
  Start();
  Wear(kGreatSword);
  Wear(kHelm);
  const std::string t = T();
  struct Row {
    int slot;
    std::string dump;
  } rows[] = {
      {3, "0/0/0:" + t + "体: -\n1/2/0:" + t + "装備設定\n1/2/1:" + t + "キャンセル\n"},
      {0, "0/0/0:" + t + "頭: Helm\n1/2/0:" + t + "装備変更\n1/2/1:" + t + "装備解除\n1/2/2:" + t + "詳細\n1/2/3:" +
              t + "キャンセル\n"},
      // A linked slot works on its main slot's item.
      {2, "0/0/0:" + t + "左手: Great\n1/2/0:" + t + "装備変更\n1/2/1:" + t + "装備解除\n1/2/2:" + t + "詳細\n1/2/3:" +
              t + "キャンセル\n"},
  };
  for (const Row& row : rows) {
    seen.clear();
    Then("SlotDialog", SDL_SCANCODE_X);
    SlotAt(row.slot)->OpenDialog(2, 2, hero, hero->GetBag());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].dump, row.dump) << row.slot;
  }
}

TEST_F(EquipMenuTest, RangedWeaponOffersItsAmmunition) {
  Start();
  hero->GetBag()->Add(Rec<CItemData>(ScenarioTable::Items, kArrows), 5);
  Wear(kBow);
  const std::string t = T();
  for (const char* ammo : {"-", "Arrows"}) {
    seen.clear();
    Then("SlotDialog", SDL_SCANCODE_X);
    SlotAt(1)->OpenDialog(2, 2, hero, hero->GetBag());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].dump.find("1/2/3:" + t + "弾薬: " + ammo + "\n1/2/4:" + t + "キャンセル\n"), std::string::npos)
        << seen[0].dump;
    ASSERT_EQ(hero->AttachToWeapon(Rec<CItemData>(ScenarioTable::Items, kArrows)), 0);
  }
}

TEST_F(EquipMenuTest, RemovalPutsTheItemBackAndEndsTheDialog) {
  Start();
  Wear(kSword);
  Then("SlotDialog", SDL_SCANCODE_Z, [] { g_SlotDialogCursor = 1; });
  SlotAt(1)->OpenDialog(2, 2, hero, hero->GetBag());
  EXPECT_EQ(Names(), std::vector<std::string>{"SlotDialog"});
  EXPECT_EQ(SlotAt(1)->item, nullptr);
  ASSERT_NE(hero->GetBag()->GetStacks(), nullptr);
  EXPECT_EQ(hero->GetBag()->GetStacks()->GetItem(), Rec<CItemData>(ScenarioTable::Items, kSword));
  EXPECT_EQ(g_SlotDialogCursor, 1);
  // Every slot dialog starts on the same cursor: confirm at once removes.
  Wear(kHelm);
  Then("SlotDialog", SDL_SCANCODE_Z);
  SlotAt(0)->OpenDialog(2, 2, hero, hero->GetBag());
  EXPECT_EQ(SlotAt(0)->item, nullptr);
}

// The helm widens the bag by 10; with 25 in a bag of 20 + 10 it cannot come
// off. The refusal says so, changes nothing and keeps the dialog.
TEST_F(EquipMenuTest, RemovalTheBagCannotTakeIsRefusedAndChangesNothing) {
  Start();
  Wear(kHelm);
  hero->RecalcStatus();
  ASSERT_TRUE(hero->GetBag()->Add(Rec<CItemData>(ScenarioTable::Items, kStone), 1) == 0);
  const Bytes before = Saved(*hero);
  Then("SlotDialog", SDL_SCANCODE_Z, [] { g_SlotDialogCursor = 1; });
  Then("SlotTooHeavy", SDL_SCANCODE_Z);
  Then("SlotDialog", SDL_SCANCODE_X);
  SlotAt(0)->OpenDialog(2, 2, hero, hero->GetBag());
  EXPECT_TRUE(steps.empty());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ((std::vector<int>{seen[1].x, seen[1].y, seen[1].w, seen[1].h, seen[1].style}),
            (std::vector<int>{3, 3, 20, 5, kWindowTranslucent}));
  EXPECT_EQ(seen[1].dump, "0/0/0:" + T() + "アイテム容量が不足しています。\n");
  EXPECT_EQ(Saved(*hero), before);
}

}  // namespace

namespace {

// Setting through the item menu (filtered to equipment) equips the chosen
// item into this slot and takes it out of the bag; the dialog then ends.
// Confirm is held on through the item menu: its list starts on the first
// equipment and its command on "装備".
TEST_F(EquipMenuTest, SettingThroughTheItemMenuEquipsAndEndsTheDialog) {
  Start();
  g_ItemMenuCursor = 0;
  CItemBag* bag = hero->GetBag();
  ASSERT_EQ(bag->Add(Rec<CItemData>(ScenarioTable::Items, kArrows), 1), 0);
  ASSERT_EQ(bag->Add(Rec<CItemData>(ScenarioTable::Items, kSword), 1), 0);
  Then("SlotDialog", SDL_SCANCODE_Z, [] { g_SlotDialogCursor = 0; });
  SlotAt(1)->OpenDialog(2, 2, hero, bag);
  EXPECT_EQ(Names(), std::vector<std::string>{"SlotDialog"});
  EXPECT_EQ(SlotAt(1)->item, Rec<CItemData>(ScenarioTable::Items, kSword));
  ASSERT_NE(bag->GetStacks(), nullptr);
  EXPECT_EQ(bag->GetStacks()->GetItem(), Rec<CItemData>(ScenarioTable::Items, kArrows));
  EXPECT_EQ(bag->GetStacks()->Next(), nullptr);
}

// The ammunition entry lists only attachable items; the chosen one is
// attached and stays in the bag, and the dialog stays for the same weapon.
TEST_F(EquipMenuTest, AmmunitionThroughTheItemMenuIsAttached) {
  Start();
  g_ItemMenuCursor = 0;
  CItemBag* bag = hero->GetBag();
  ASSERT_EQ(bag->Add(Rec<CItemData>(ScenarioTable::Items, kSword), 1), 0);
  ASSERT_EQ(bag->Add(Rec<CItemData>(ScenarioTable::Items, kArrows), 3), 0);
  Wear(kBow);
  Then("SlotDialog", SDL_SCANCODE_Z, [] { g_SlotDialogCursor = 3; });
  Then("SlotDialog", SDL_SCANCODE_X);
  SlotAt(1)->OpenDialog(2, 2, hero, bag);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(SlotAt(1)->ammo, Rec<CItemData>(ScenarioTable::Items, kArrows));
  EXPECT_EQ(SlotAt(1)->item, Rec<CItemData>(ScenarioTable::Items, kBow));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1].dump.find("1/2/3:" + T() + "弾薬: Arrows\n"), std::string::npos) << seen[1].dump;
}

// The icon of the slot's item stands beside the dialog at (x + 17, y); an
// empty slot shows none.
TEST_F(EquipMenuTest, DialogShowsTheItemsIconBesideIt) {
  Start();
  Rec<CItemData>(ScenarioTable::Items, kHelm)->m_PictureSize = 1;
  Wear(kHelm);
  const int px = 16 * 19 + 4, py = 16 * 2 + 4;
  const std::uint32_t before = g_Screen->Pixels()[py * g_Screen->GetWidth() + px] & 0xFFFFFF;
  std::vector<bool> changed;
  for (int slot : {0, 3}) {
    ThenLook("SlotDialog", SDL_SCANCODE_X, [&] {
      changed.push_back((g_Screen->Pixels()[py * g_Screen->GetWidth() + px] & 0xFFFFFF) != before);
    });
    SlotAt(slot)->OpenDialog(2, 2, hero, hero->GetBag());
    // The icon window is closed with the dialog.
    EXPECT_EQ(g_Screen->Pixels()[py * g_Screen->GetWidth() + px] & 0xFFFFFF, before);
  }
  EXPECT_EQ(changed, (std::vector<bool>{true, false}));
}

}  // namespace
