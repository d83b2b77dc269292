/*
 * Turns slot heads into window options, reading each slot file afresh through ReadSaveSlotHead.
 * PushSlot adds exactly one option whether or not the head can be read, which keeps option index
 * equal to slot number and puts cancel at SaveSlotCount().
 */
#include "game/saves/SlotList.h"

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/SaveSlot.h"
#include "scenario/Scenario.h"

namespace {

// Slots then run from 0 to 9999, the most that four digits in the file name can hold.
constexpr int kMaxSaveSlots = 10000;

// The texts of a slot go through "%s" only: a save file's text is never a
// format.
void PushSlot(CMessageWindow* window, int slot, std::uint32_t colour) {
  CSaveSlotHead head;
  if (!ReadSaveSlotHead(slot, head)) {
    window->PushOption(0);
    window->PushString(FormatText("<%2d>: NO DATA", slot), colour, 0);
    return;
  }
  window->PushOption(1);
  window->PushString(FormatText("<%2d>: ", slot), colour, 0);
  window->PushString(FormatText("%s %s\n", head.date.GetText(), head.time.GetText()), colour, 0);
  window->SetIndent(4);
  window->PushString(FormatText("%s\n", head.place.GetText()), colour, 0);
  // Level 0 is what a save without a controlled character stores, so its "-" leader line is left
  // out.
  if (head.level != 0) {
    window->PushString(FormatText("%s %s%d", head.leader.GetText(), CScenario::GetTermLevel(), head.level), colour,
                       0);
  }
}

}  // namespace

int SaveSlotCount() {
  const int count = g_Scenario ? g_Scenario->m_SaveSlots.value : 0;
  if (count < 0) return 0;
  return count > kMaxSaveSlots ? kMaxSaveSlots : count;
}

void ListSaveSlots(CMessageWindow* window) {
  const std::uint32_t colour = CScenario::GetTextColor();
  const int count = SaveSlotCount();
  for (int slot = 0; slot < count; ++slot) PushSlot(window, slot, colour);
  window->PushOption(0);
  window->PushString(CScenario::GetTermCancel(), colour, 0);
}
