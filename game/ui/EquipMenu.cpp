// The equipment list of a character: one line per slot, an item that takes
// several slots listed once with its other slots right below it.

#include "foundation/core/Format.h"
#include "foundation/core/ListNode.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

namespace {

const char* SlotName(const CEquipSlot& slot) {
  const CEquipSlotData* record = slot.GetRecord();
  return record ? record->GetName().GetText() : "";
}

}  // namespace

int CEquipSlot::PushOptions(CEquipSlot* head, CMessageWindow* window) {
  ClearMarks(head);
  const std::uint32_t text = CScenario::GetTextColor();
  int count = 0;
  for (CEquipSlot* slot = head; slot; slot = slot->Next()) {
    // A mark here means the slot was listed already, under its main slot.
    if (slot->marks != 0) continue;
    window->PushOption(slot->GetIndex());
    window->PushString(FormatText("%s: %s", SlotName(*slot), slot->GetItemName()), text, 0);
    ++count;
    if (!slot->item) continue;
    for (CEquipSlot* linked = slot->Next(); linked; linked = linked->Next()) {
      if (linked->link != slot) continue;
      linked->marks = kMarkFree;
      window->PushOption(linked->GetIndex());
      window->PushString(FormatText("+%s: ", SlotName(*linked)), text, 0);
      window->PushString(slot->item->GetName().GetText(), CScenario::GetColorEquipped(), 0);
      ++count;
    }
  }
  return count;
}

void CChara::EquipMenu(int x, int y, CItemBag* bag) {
  CMessageWindow window;
  window.Init(x, y, 15, 10, kWindowTranslucent | kWindowArrows);
  window.Open();
  for (;;) {
    window.Clear();
    window.PushString(CScenario::GetTermEquip(), CScenario::GetTextColor(), 0);
    const int count = CEquipSlot::PushOptions(slots_, &window);
    window.PushOption(-1);
    window.PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
    int value = -1;
    const int choice = window.Select(equipListCursor, count, &value, 0);
    if (choice < 0 || choice >= count) break;
    // The slot's position, not the line's, is what the next opening starts on.
    equipListCursor = value;
    auto* slot = static_cast<CEquipSlot*>(CListNode::GetAt(slots_, value));
    if (!slot) continue;
    selectedSlot_ = slot;
    slot->OpenDialog(x + 1, y + 1, this, bag);
  }
  window.Close();
}
