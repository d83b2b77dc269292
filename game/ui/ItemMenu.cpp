// The item menu of a bag: its list of stacks, the command window of a chosen
// stack and the commands (use, equip, attach, details, shortcut, discard and
// moving to a second bag).
//
// A stack is only a place in the bag's chain: every change of the bag (a use,
// an equip, a removal, an add) may delete or move it, so the menu keeps the
// chosen option's position and finds the stack again before each use, and
// removes items by their record.

#include <algorithm>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ItemScreenParts.h"
#include "game/ui/ItemScreens.h"
#include "game/ui/ShortcutMenu.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemUse.h"
#include "game/world/Shortcut.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

using namespace item_screens;

namespace {

enum Command { kUse, kDetails, kShortcut, kDiscard, kMove, kCancel };

// What a command leaves the menu to do next.
enum Outcome { kBackToCommands, kBackToList, kEndMenu, kEndMenuAndCaller };

struct MenuPlace {
  int x;
  int y;
  CItemBag* own;
  CItemBag* other;
  CChara* chara;
  int filter;
};

// "Name: load/capacity", with the base capacity and the difference when a
// bonus changed it; an item box always shows the plain form.
void PushHeader(CMessageWindow& window, const CItemBag& bag, const char* label) {
  if (bag.IsBox() || bag.GetCapacity() == bag.GetBaseCapacity()) {
    PushText(window, FormatText("%s: %d/%d\n", label, bag.GetLoad(), bag.GetCapacity()));
  } else {
    const long long difference = static_cast<long long>(bag.GetCapacity()) - bag.GetBaseCapacity();
    PushText(window, FormatText("%s: %d/%d (%d%+lld)\n", label, bag.GetLoad(), bag.GetCapacity(),
                                bag.GetBaseCapacity(), difference));
  }
}

void DrawHeader(CMessageWindow& window, const CItemBag& bag, const char* label) {
  window.Clear();
  PushHeader(window, bag, label);
  window.SetGraph(15, 0, 4, bag.GetLoad(), bag.GetCapacity());
  window.Render();
}

void OpenHeader(CMessageWindow& window, int x, int y) {
  window.Init(x, y, 15, 2, kWindowTranslucent | kWindowArrows);
  window.wrap = false;
  window.Open();
}

void OpenList(CMessageWindow& window, int x, int y) {
  window.Init(x, y, 15, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
}

const char* UseTerm(const CItemData& item) {
  if (item.IsEquipment()) return CScenario::GetTermEquip();
  if (item.IsAccessory()) return CScenario::GetTermAttach();
  return CScenario::GetTermUseItem();
}

// The message of a failed requirement check or equip; null for codes that
// have none.
const char* RefusalText(const CItemData& item, int code) {
  const char* name = ItemName(item);
  switch (code) {
    case 1:
    case 3: return FormatText("%s\n必要%sに達していません。", name, CScenario::GetTermLevel());
    case 2: return FormatText("%s\n必要%sが不足しています。", name, CScenario::GetTermSkill());
    case 4:
      return FormatText("%s\nこの%sは%sできません。", name, CScenario::GetTermItem(), CScenario::GetTermEquip());
    case 5: return FormatText("%s\n指定された箇所には%sできません。", name, CScenario::GetTermEquip());
    case 6: return FormatText("%s\n%sが不足しています。", name, CScenario::GetTermWeight());
    default: return nullptr;
  }
}

const char* AttachRefusalText(const CItemData& item, int code) {
  const char* name = ItemName(item);
  if (code == 4) {
    return FormatText("%s\n%sを%sしていません。", name, CScenario::GetTermWeapon(), CScenario::GetTermEquip());
  }
  if (code == 5) {
    return FormatText("%s\n現在の%sには%sできません。", name, CScenario::GetTermWeapon(), CScenario::GetTermAttach());
  }
  return RefusalText(item, code);
}

void ShowRefusal(const MenuPlace& at, const CItemData& item, const char* text) {
  if (text) ShowItemMessage(at.x + 2, at.y + 6, item, text);
}

// Equipping: the item is out of the bag while the equip runs, so its own
// weight does not count against the capacity and a full bag can swap an item
// for one of the same weight; it goes back when the equip is refused.
Outcome UseEquipment(const MenuPlace& at, CItemData* item) {
  at.own->Remove(item, 1);
  const int result = at.chara->Equip(item, at.own);
  if (result != 0) {
    at.own->Put(item, 1);
    ShowRefusal(at, *item, RefusalText(*item, result));
    return kBackToCommands;
  }
  return at.filter != 0 ? kEndMenu : kBackToList;
}

Outcome UseOther(const MenuPlace& at, CItemData* item) {
  if (int r = at.chara->CheckRequirement(item->m_RequiredLevel, item->m_SkillRequirements.Head())) {
    ShowRefusal(at, *item, RefusalText(*item, r));
    return kBackToCommands;
  }
  if (item->IsAccessory()) {
    if (int r = at.chara->AttachToWeapon(item)) {
      ShowRefusal(at, *item, AttachRefusalText(*item, r));
      return kBackToCommands;
    }
    return at.filter != 0 ? kEndMenu : kBackToList;
  }
  const int used = UseItem(*item, at.x + 2, at.y + 6, at.chara);
  if (used == 0) return kBackToCommands;
  if (used & kItemRemoveOne) at.own->Remove(item, 1);
  return (used & kItemUsedCloseMenus) ? kEndMenuAndCaller : kEndMenu;
}

Outcome RegisterShortcut(const MenuPlace& at, CItemData* item) {
  if (CShortcut* slot = ShortcutRegisterMenu(at.x + 2, at.y + 6, false)) {
    slot->SetItem(item);
    ShowItemMessage(at.x + 2, at.y + 6, *item,
                    FormatText("%s\n%sに登録しました。", ItemName(*item), CScenario::GetTermShortcut()));
  }
  return kBackToCommands;
}

// The window that asks how many (or, for a single item, whether), with the
// icon beside it while asking. Gives the count the player settled on, limited
// to the count held; 0 when nothing is to happen. The window stays open.
int AskCount(CMessageWindow& window, const MenuPlace& at, const CItemData& item, int count, const char* verb,
             int proposed) {
  window.Init(at.x + 2, at.y + 6, 20, 5, kWindowTranslucent);
  window.Open();
  CMessageWindow icon;
  const bool shown = DrawItemIcon(item, &icon, at.x + 24, at.y + 6);
  const char* countTerm = CScenario::GetTermCount();
  PushText(window, FormatText("%s\n%s: %d\n%s%sを入力してください。\n", ItemName(item), countTerm, count, verb,
                              countTerm));
  const int n = window.InputNumber(proposed, 0);
  if (shown) icon.Close();
  return n < 1 ? 0 : std::min(n, count);
}

Outcome Discard(const MenuPlace& at, CItemData* item, int count) {
  if (item->m_NoDiscard) {
    ShowRefusal(at, *item, FormatText("%s\nこの%sは捨てられません。", ItemName(*item), CScenario::GetTermItem()));
    return kBackToCommands;
  }
  CMessageWindow window;
  int n = 0;
  if (count > 1) {
    n = AskCount(window, at, *item, count, "捨てる", 0);
  } else {
    window.Init(at.x + 2, at.y + 6, 20, 5, kWindowTranslucent);
    window.Open();
    CMessageWindow icon;
    const bool shown = DrawItemIcon(*item, &icon, at.x + 24, at.y + 6);
    PushText(window, FormatText("%s\nこの%sを捨てますか？", ItemName(*item), CScenario::GetTermItem()));
    n = AskYes(window) ? 1 : 0;
    if (shown) icon.Close();
  }
  if (n < 1) {
    window.Close();
    return kBackToCommands;
  }
  ShowItemMessage(at.x + 3, at.y + 7, *item, FormatText("『%s』を捨てました。", ItemName(*item)));
  window.Close();
  at.own->Remove(item, n);
  return kBackToList;
}

Outcome Move(const MenuPlace& at, CItemData* item, int count) {
  if (item->m_NoTransfer) {
    ShowRefusal(at, *item, FormatText("『%s』は%sせません。", ItemName(*item), at.own->IsBox() ? "取り出" : "手放"));
    return kBackToCommands;
  }
  CMessageWindow window;
  bool opened = false;
  int n = 1;
  if (count > 1) {
    opened = true;
    // The whole stack is proposed.
    n = AskCount(window, at, *item, count, "移動する", count);
    if (n < 1) {
      window.Close();
      return kBackToCommands;
    }
  }
  if (at.other->Add(item, n) != 0) {
    ShowItemMessage(at.x + 3, at.y + 7, *item, FormatText("移動先の%sが不足しています。", CScenario::GetTermWeight()));
    if (opened) window.Close();
    return kBackToCommands;
  }
  at.own->Remove(item, n);
  if (opened) window.Close();
  return kBackToList;
}

// The command window's options; each option's value names its command.
void PushCommands(CMessageWindow& window, const MenuPlace& at, const CItemData& item) {
  if (at.chara) PushOptionText(window, kUse, UseTerm(item));
  PushOptionText(window, kDetails, CScenario::GetTermDetails());
  PushOptionText(window, kShortcut, FormatText("%sに登録", CScenario::GetTermShortcut()));
  PushOptionText(window, kDiscard, "捨てる");
  if (at.other) {
    const char* text = at.own->IsBox() ? "取り出す"
                                       : FormatText("%sに%s", at.other->GetName().GetText(),
                                                    at.other->IsBox() ? "入れる" : "渡す");
    PushOptionText(window, kMove, text);
  }
  PushOptionText(window, kCancel, CScenario::GetTermCancel());
}

// The command window of the stack at the position, until a command sends the
// menu back to its list or ends it.
Outcome RunCommands(const MenuPlace& at, int position) {
  CMessageWindow window;
  window.Init(at.x + 1, at.y + 5, 15, 8, kWindowTranslucent);
  window.wrap = false;
  window.Open();
  for (;;) {
    CItemStack* stack = StackAt(*at.own, position);
    if (!stack) {
      window.Close();
      return kBackToList;
    }
    CItemData* item = stack->GetItem();
    const int count = stack->GetCount();
    window.Clear();
    PushText(window, FormatText("%s\n%s: %d", ItemName(*item), CScenario::GetTermCount(), count));
    PushCommands(window, at, *item);
    const int last = (at.chara ? 5 : 4) + (at.other ? 1 : 0) - 1;
    CMessageWindow icon;
    const bool shown = stack->DrawIcon(&icon, at.x + 18, at.y + 5);
    int command = kCancel;
    const int choice = window.Select(g_ItemMenuCursor, last, &command, 0);
    if (shown) icon.Close();
    if (choice < 0 || choice == last) {
      window.Close();
      return kBackToList;
    }
    g_ItemMenuCursor = choice;
    Outcome outcome = kBackToCommands;
    switch (command) {
      case kUse: outcome = item->IsEquipment() ? UseEquipment(at, item) : UseOther(at, item); break;
      case kDetails: stack->ShowDetails(at.x + 2, at.y + 6, g_ControlledChara); break;
      case kShortcut: outcome = RegisterShortcut(at, item); break;
      case kDiscard: outcome = Discard(at, item, count); break;
      case kMove: outcome = Move(at, item, count); break;
      default: break;
    }
    if (outcome != kBackToCommands) {
      window.Close();
      return outcome;
    }
  }
}

}  // namespace

int CItemBag::ItemMenu(int x, int y, CItemBag* other, CChara* chara, int filter) {
  const MenuPlace at{x, y, this, other, chara, filter};
  CMessageWindow header, list, otherHeader, otherList;
  OpenHeader(header, x, y);
  OpenList(list, x, y + 4);
  if (other) {
    OpenHeader(otherHeader, x + 17, y);
    OpenList(otherList, x + 17, y + 4);
  }
  const auto closeAll = [&] {
    if (other) {
      otherList.Close();
      otherHeader.Close();
    }
    list.Close();
    header.Close();
  };
  for (;;) {
    // A box is always headed by its name; a character's bag by its name only
    // beside a second bag.
    DrawHeader(header, *this, other || IsBox() ? name_.GetText() : CScenario::GetTermBagLoad());
    if (other) {
      DrawHeader(otherHeader, *other, other->GetName().GetText());
      otherList.Clear();
      CItemStack::PushOptions(other->GetStacks(), &otherList, filter);
      otherList.Render();
    }
    list.Clear();
    const int n = CItemStack::PushOptions(stacks_, &list, filter);
    PushOptionText(list, -1, CScenario::GetTermCancel());
    int position = -1;
    const int choice = list.Select(cursor_, n, &position, 0);
    if (choice < 0 || choice == n) break;
    cursor_ = choice;
    const Outcome outcome = RunCommands(at, position);
    if (outcome == kEndMenu || outcome == kEndMenuAndCaller) {
      closeAll();
      return outcome == kEndMenuAndCaller ? 1 : 0;
    }
  }
  closeAll();
  return 0;
}
