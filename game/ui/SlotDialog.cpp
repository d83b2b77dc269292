// The dialog of one equipment slot: set, change or remove its item, read the
// item's details, and for a ranged weapon choose the ammunition.

#include "game/ui/SlotDialog.h"

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

int g_SlotDialogCursor = 0;

namespace {

enum SlotCommand { kSetOrChange = 0, kRemove, kDetails, kAmmunition };
// The item menu's filters.
constexpr int kOnlyEquipment = 1;
constexpr int kOnlyAttachable = 2;

bool FiresAmmunition(const CItemData& item) {
  const auto* weapon = dynamic_cast<const CWeaponData*>(&item);
  return weapon && weapon->m_Projectile != 0;
}

// Fills the dialog for the slot as it stands; gives the cancel index.
int FillDialog(CMessageWindow& window, const CEquipSlot& slot, CItemData* item) {
  const std::uint32_t text = CScenario::GetTextColor();
  const CEquipSlotData* record = slot.GetRecord();
  window.PushString(FormatText("%s: %s", record ? record->GetName().GetText() : "", slot.GetItemName()), text, 0);
  const char* equip = CScenario::GetTermEquip();
  int options = 0;
  auto option = [&](const char* label) {
    window.PushOption(options++);
    window.PushString(label, text, 0);
  };
  if (!item) {
    option(FormatText("%s設定", equip));
  } else {
    option(FormatText("%s変更", equip));
    option(FormatText("%s解除", equip));
    option(CScenario::GetTermDetails());
    if (FiresAmmunition(*item)) {
      const CEquipSlot& main = slot.link ? *slot.link : slot;
      window.PushOption(options++);
      window.PushString(FormatText("%s: ", CScenario::GetTermAccessory()), text, 0);
      window.PushString(main.ammo ? main.ammo->GetName().GetText() : "-", text, 0);
    }
  }
  const int cancelIndex = options;
  option(CScenario::GetTermCancel());
  return cancelIndex;
}

// The weight message of a removal the bag cannot take, with the item's icon.
void TellTooHeavy(int x, int y, const CItemData& item) {
  CMessageWindow window;
  window.Init(x + 1, y + 1, 20, 5, kWindowTranslucent);
  window.Open();
  window.PushString(FormatText("%sが不足しています。", CScenario::GetTermWeight()), CScenario::GetTextColor(), 0);
  CMessageWindow icon;
  const bool iconShown = DrawItemIcon(item, &icon, x + 23, y + 1);
  window.Message(true);
  if (iconShown) icon.Close();
  window.Close();
}

}  // namespace

void CEquipSlot::OpenDialog(int x, int y, CChara* chara, CItemBag* bag) {
  CMessageWindow window;
  window.Init(x, y, 15, 6, kWindowTranslucent);
  window.wrap = false;
  window.Open();
  // Removing and equipping work on the character's selected slot.
  chara->SelectSlot(this);
  for (;;) {
    window.Clear();
    // A linked slot without a main item is treated as empty rather than
    // offering commands on nothing.
    CItemData* item = GetItem();
    const int cancelIndex = FillDialog(window, *this, item);
    CMessageWindow icon;
    const bool iconShown = item && DrawItemIcon(*item, &icon, x + 17, y);
    const int choice = window.Select(g_SlotDialogCursor, cancelIndex, nullptr, 0);
    if (iconShown) icon.Close();
    if (choice < 0 || choice == cancelIndex) break;
    g_SlotDialogCursor = choice;
    CItemData* noted = item;
    bool removed = false;
    if (choice == kSetOrChange) {
      if (bag) bag->ItemMenu(x + 1, 1, nullptr, chara, kOnlyEquipment);
    } else if (choice == kRemove) {
      if (chara->Equip(nullptr, bag) != 0) TellTooHeavy(x, y, *noted);
      else removed = true;
    } else if (choice == kDetails) {
      CItemStack stack(noted);
      stack.ShowDetails(x + 1, y + 1, chara);
    } else if (choice == kAmmunition) {
      if (bag) bag->ItemMenu(x + 1, 1, nullptr, chara, kOnlyAttachable);
    }
    if (removed || GetItem() != noted) break;
  }
  window.Close();
}
