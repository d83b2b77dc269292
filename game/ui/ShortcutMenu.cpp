/*
 * Runs the shortcut screens as three nested menus: ShortcutRegisterMenu picks a page, RunSlotList
 * picks a slot on it, and in use mode RunSlotMenu uses or resets that slot. Each level keeps its
 * last position in a global, which cancelling leaves unchanged. A successful use travels back up
 * through the used flag and ends both outer loops, while a reset or a cancel only returns to the
 * level above.
 */
#include "game/ui/ShortcutMenu.h"

#include <cstdint>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/ItemUse.h"
#include "game/world/Shortcut.h"
#include "game/world/WorldCalls.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

int g_ShortcutPage = 0;
int g_CommonSlotPos = 0;
int g_PersonalSlotPos = 0;
int g_SlotMenuPos = 0;

namespace {

enum Page { kPageCommon = 0, kPagePersonal = 1 };

std::uint32_t Text() { return CScenario::GetTextColor(); }

// One option per slot (value: its number), "< n>: " and the caption; then
// the cancel option, whose index is the slot count.
void PushSlotOptions(CMessageWindow* window, const CShortcut* slots) {
  for (int i = 0; i < kShortcutCount; ++i) {
    window->PushOption(i + 1);
    window->PushString(FormatText("<%2d>: ", i + 1), Text(), 0);
    slots[i].FormatShortcutName(window);
  }
}

// The list of one page at tile (x, y) until a slot is taken or the list is
// cancelled. In use mode a chosen slot runs its menu and the list comes
// back unless the slot was used; *used tells the caller that the menu ends
// without restoring the screen.
CShortcut* RunSlotList(int x, int y, int page, bool useMode, bool* used) {
  CChara* chara = g_ControlledChara;
  // Without a controlled character the personal page gives null, and the page menu simply comes
  // back.
  if (page == kPagePersonal && !chara) return nullptr;
  // A reference, so that storing the choice below updates the cursor of the page being shown.
  int& position = page == kPageCommon ? g_CommonSlotPos : g_PersonalSlotPos;
  CMessageWindow list;
  list.Init(x, y, 20, 12, kWindowTranslucent);
  list.Open();
  for (;;) {
    list.Clear();
    list.PushString(FormatText(page == kPageCommon ? "共通%s" : "個別%s", CScenario::GetTermShortcut()), Text(), 0);
    if (page == kPageCommon) {
      PushSlotOptions(&list, g_CommonShortcuts);
    } else {
      chara->ListShortcuts(&list);
    }
    list.PushOption(0);
    list.PushString(CScenario::GetTermCancel(), Text(), 0);
    const int index = list.Select(position, kShortcutCount, nullptr, 0);
    if (index < 0 || index >= kShortcutCount) break;
    position = index;
    // Points at the live slot in the common array or in the character, so what the caller
    // registers through it changes the real shortcut.
    CShortcut* slot = page == kPageCommon ? &g_CommonShortcuts[index] : &chara->Shortcut(index);
    if (!useMode) {
      list.Close();
      return slot;
    }
    // False for an empty slot, a cancel, a reset or a use that failed; the list is then filled
    // again and shows a reset slot as it now stands.
    if (slot->RunSlotMenu(x + 1, y + 1)) {
      *used = true;
      return slot;
    }
  }
  list.Close();
  return nullptr;
}

}  // namespace

void CShortcut::FormatShortcutName(CMessageWindow* window) const {
  // A kind other than item or magic prints just "-", while a known kind without a record prints
  // its term followed by "(-)".
  const char* term = kind_ == kItem ? CScenario::GetTermItem() : kind_ == kMagic ? CScenario::GetTermMagic() : nullptr;
  if (!term) {
    window->PushString("-", Text(), 0);
    return;
  }
  window->PushString(FormatText("%s(%s)", term, record_ ? record_->GetName().GetText() : "-"), Text(), 0);
}

void CChara::ListShortcuts(CMessageWindow* window) { PushSlotOptions(window, shortcuts_); }

bool CShortcut::RunSlotMenu(int x, int y) {
  if (IsEmpty() || (kind_ != kItem && kind_ != kMagic)) return false;
  CMessageWindow menu;
  menu.Init(x, y, 15, 4, kWindowTranslucent);
  menu.Open();
  FormatShortcutName(&menu);
  menu.PushOption(1);
  menu.PushString(kind_ == kItem ? CScenario::GetTermUseItem() : CScenario::GetTermUseMagic(), Text(), 0);
  menu.PushOption(2);
  menu.PushString("リセット", Text(), 0);
  menu.PushOption(0);
  menu.PushString(CScenario::GetTermCancel(), Text(), 0);
  CMessageWindow icon;
  // The kind is tested first because record_ may be cast to CItemData only for an item; magic gets
  // no icon.
  const bool iconShown = kind_ == kItem && DrawItemIcon(*static_cast<CItemData*>(record_), &icon, x + 17, y);
  const int index = menu.Select(g_SlotMenuPos, 2, nullptr, 0);
  if (iconShown) icon.Close();
  bool used = false;
  // Index 2 is cancel and is not remembered. Only a use can make the result true, so after a reset
  // the caller's list stays open.
  if (index == 0 || index == 1) g_SlotMenuPos = index;
  if (index == 0) used = Use(x + 1, y + 1);
  if (index == 1) Clear();
  menu.Close();
  return used;
}

CShortcut* ShortcutRegisterMenu(int x, int y, bool useMode) {
  NoteWorldCall("ShortcutRegisterMenu");
  CMessageWindow menu;
  menu.Init(x, y, 10, 4, kWindowTranslucent);
  menu.Open();
  for (;;) {
    menu.Clear();
    menu.PushString(CScenario::GetTermShortcut(), Text(), 0);
    menu.PushOption(1);
    menu.PushString("共通", Text(), 0);
    menu.PushOption(2);
    menu.PushString("個別", Text(), 0);
    menu.PushOption(0);
    menu.PushString(CScenario::GetTermCancel(), Text(), 0);
    const int page = menu.Select(g_ShortcutPage, 2, nullptr, 0);
    // The option order must match the Page values, since the selected index itself is taken as the
    // page.
    if (page != kPageCommon && page != kPagePersonal) break;
    g_ShortcutPage = page;
    bool used = false;
    CShortcut* slot = RunSlotList(x + 1, y + 1, page, useMode, &used);
    if (used) return slot;
    if (slot && !useMode) {
      menu.Close();
      return slot;
    }
  }
  menu.Close();
  return nullptr;
}
