// The exchange screen between the controlled character's bag and an item box
// or another member's bag, and the money transfer between two bags.

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ItemScreenParts.h"
#include "game/ui/ItemScreens.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/ItemBag.h"
#include "scenario/Scenario.h"

using namespace item_screens;

namespace {

// These values travel with the options, and Select hands the chosen one back through its third
// argument. The screen's loop branches on them, while the cancel entry is recognised by its index.
enum Entry { kTheirItems, kTheirMoney, kMyItems, kMyMoney, kEquip, kStatus };

void PushLoadOption(CMessageWindow& window, int value, const char* term, const CItemBag& bag) {
  PushOptionText(window, value, FormatText("%s: %d/%d\n", term, bag.GetLoad(), bag.GetCapacity()));
  window.SetGraph(14, 0, 4, bag.GetLoad(), bag.GetCapacity());
}

// The screen's lines: this bag's name, its load and money, the character's
// name, load and money, for a box the equipment and status entries, and the
// cancel entry. Gives the cancel entry's index.
int PushEntries(CMessageWindow& window, const CItemBag& theirs, const CItemBag& mine, const CChara& chara) {
  const bool box = theirs.IsBox();
  const char* unit = CScenario::GetTermMoneyUnit();
  PushText(window, theirs.GetName().GetText());
  PushLoadOption(window, kTheirItems, box ? CScenario::GetTermBoxLoad() : CScenario::GetTermBagLoad(), theirs);
  PushOptionText(window, kTheirMoney,
                 FormatText("%s: %d%s\n\n", box ? CScenario::GetTermBoxMoney() : CScenario::GetTermMoney(),
                            theirs.GetMoney(), unit));
  window.SetIndent(0);
  PushText(window, chara.GetAlias().GetText());
  PushLoadOption(window, kMyItems, CScenario::GetTermBagLoad(), mine);
  PushOptionText(window, kMyMoney, FormatText("%s: %d%s", CScenario::GetTermMoney(), mine.GetMoney(), unit));
  if (box) {
    PushOptionText(window, kEquip, CScenario::GetTermEquip());
    PushOptionText(window, kStatus, FormatText("%s\n", CScenario::GetTermStatus()));
  } else {
    PushText(window, "\n");
  }
  // The index counts options from zero, and the two name lines are plain text that take none. A
  // box has entries 0 to 5, so cancel is 6; a bag has 0 to 3, so cancel is 4. Adding an entry
  // means changing these numbers too.
  const int cancel = box ? 6 : 4;
  PushOptionText(window, -1, CScenario::GetTermCancel());
  return cancel;
}

}  // namespace

// The bag it is called on is the other side, and the character's own bag is the near one. Without
// a character or a bag, or when both sides are the same bag, it returns before any window opens.
void CItemBag::OpenBoxScreen(int x, int y, CChara* chara) {
  CItemBag* mine = chara ? chara->GetBag() : nullptr;
  if (!mine || mine == this) return;
  const bool box = IsBox();
  // With another member nobody uses items: no use option is offered.
  CChara* acting = box ? chara : nullptr;
  CMessageWindow window;
  window.Init(x, y, 15, box ? 13 : 11, kWindowTranslucent);
  window.wrap = false;
  window.Open();
  for (;;) {
    window.Clear();
    // Rebuilt on every pass, because the menus opened below can change the loads and the money
    // shown.
    const int cancel = PushEntries(window, *this, *mine, *chara);
    int entry = -1;
    const int choice = window.Select(g_BoxScreenCursor, cancel, &entry, 0);
    g_BoxScreenCursor = choice;
    if (choice < 0 || choice == cancel) break;
    // The ailment blocks only the two item lists, and only at a box. A blocked choice matches no
    // branch below, so the screen is simply shown again.
    const bool itemsBlocked = box && chara->GetAilmentFlag(kCannotUseItems);
    if (entry == kTheirItems && !itemsBlocked) {
      chara->SelectSlot(nullptr);
      // A result other than 0 means a used item asked for the calling menu to end as well, so this
      // screen closes with it.
      if (ItemMenu(x + 1, 1, mine, acting, 0) != 0) break;
    } else if (entry == kTheirMoney) {
      TransferMoney(x + 1, y + 1, mine);
    } else if (entry == kMyItems && !itemsBlocked) {
      chara->SelectSlot(nullptr);
      if (mine->ItemMenu(x + 1, 1, this, acting, 0) != 0) break;
    } else if (entry == kMyMoney) {
      mine->TransferMoney(x + 1, y + 1, this);
    } else if (entry == kEquip) {
      // The equipment list works with the box here, not with the character's own bag.
      chara->EquipMenu(x + 1, y + 1, this);
    } else if (entry == kStatus) {
      chara->ShowStatus(x + 1, y + 1);
    }
  }
  window.Close();
}

void CItemBag::TransferMoney(int x, int y, CItemBag* to) {
  if (!to || to == this) return;
  const char* unit = CScenario::GetTermMoneyUnit();
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent | kWindowArrows);
  window.Open();
  if (money_ > 0) {
    PushText(window, FormatText("%s: %d%s\n→%s: %d%s\n移動する金額を入力してください。\n", name_.GetText(), money_, unit,
                                to->GetName().GetText(), to->GetMoney(), unit));
    // The whole amount is proposed.
    const int n = TransferAmount(window.InputNumber(money_, 0), money_, to->GetMoney());
    // The amount is the least of what was asked, what is held and what the receiver has room for.
    // Asking 500 with 300 held and a receiver at 2147483600 gives 47; an amount of 0 moves
    // nothing.
    if (n > 0) {
      ChangeMoney(-static_cast<std::int64_t>(n));
      to->ChangeMoney(n);
    }
  } else {
    PushText(window, FormatText("%sは%d%sです。", IsBox() ? CScenario::GetTermBoxMoney() : CScenario::GetTermMoney(), 0,
                                unit));
    window.Message(true);
  }
  window.Close();
}
