// The sell screen of a shop: the bag's status, its stacks with their sell
// prices, and the command window of a chosen stack.

#include <algorithm>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ItemScreenParts.h"
#include "game/ui/ItemScreens.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

using namespace item_screens;

namespace {

enum Command { kSell, kDetails, kCancel };

// Asks how many to sell (or, for a single item, whether) in a window of
// 20 x 6 at (x, y) that shows the price line; the count limited to what is
// held, 0 when nothing is sold. The window stays open for the caller.
int AskSellCount(CMessageWindow& window, int x, int y, const CItemStack& stack, int rate) {
  const CItemData& item = *stack.GetItem();
  window.Init(x, y, 20, 6, kWindowTranslucent);
  window.Open();
  stack.PushPriceLine(&window, rate);
  PushText(window, "\n");
  window.SetAlign(0);
  CMessageWindow icon;
  const bool shown = DrawItemIcon(item, &icon, x + 22, y);
  int n = 0;
  if (stack.GetCount() > 1) {
    const char* countTerm = CScenario::GetTermCount();
    PushText(window, FormatText("%s: %d\n売却する%sを入力してください。\n", countTerm, stack.GetCount(), countTerm));
    n = window.InputNumber(0, 0);
  } else {
    PushText(window, FormatText("この%sを売却しますか？", CScenario::GetTermItem()));
    n = AskYes(window) ? 1 : 0;
  }
  if (shown) icon.Close();
  return n < 1 ? 0 : std::min(n, stack.GetCount());
}

// Sells from the stack; true when something was sold (the list comes back).
bool Sell(CItemBag& bag, int x, int y, CItemStack& stack, int rate) {
  CItemData* item = stack.GetItem();
  if (!item->IsSellable()) {
    ShowItemMessage(x + 2, y + 7, *item,
                    FormatText("%s\nこの%sは売却できません。", ItemName(*item), CScenario::GetTermItem()));
    return false;
  }
  CMessageWindow window;
  const int n = AskSellCount(window, x + 2, y + 7, stack, rate);
  if (n < 1) {
    window.Close();
    return false;
  }
  const int gain = SaleGain(item->m_Price, n, rate);
  ShowItemMessage(x + 3, y + 8, *item,
                  FormatText("『%s』を売却しました。\n+%d%s", ItemName(*item), gain, CScenario::GetTermMoneyUnit()));
  window.Close();
  bag.ChangeMoney(gain);
  bag.Remove(item, n);
  return true;
}

// The command window of the stack at the position, until the player cancels
// or sells.
void RunSellCommands(CItemBag& bag, int x, int y, int position, int rate) {
  CMessageWindow window;
  window.Init(x + 1, y + 6, 15, 8, kWindowTranslucent);
  window.wrap = false;
  window.Open();
  for (;;) {
    CItemStack* stack = StackAt(bag, position);
    if (!stack) break;
    window.Clear();
    stack->PushPriceLine(&window, rate);
    PushText(window, FormatText("\n%s: %d", CScenario::GetTermCount(), stack->GetCount()));
    window.SetAlign(0);
    PushOptionText(window, kSell, "売却");
    PushOptionText(window, kDetails, CScenario::GetTermDetails());
    PushOptionText(window, kCancel, CScenario::GetTermCancel());
    CMessageWindow icon;
    const bool shown = stack->DrawIcon(&icon, x + 18, y + 6);
    const int choice = window.Select(g_SellMenuCursor, kCancel, nullptr, 0);
    if (shown) icon.Close();
    g_SellMenuCursor = choice;
    if (choice == kDetails) {
      stack->ShowDetails(x + 2, y + 7, g_ControlledChara);
    } else if (choice != kSell || Sell(bag, x, y, *stack, rate)) {
      break;
    }
  }
  window.Close();
}

}  // namespace

int CItemBag::SellMenu(int x, int y, int rate) {
  CMessageWindow status, list;
  status.Init(x, y, 15, 3, kWindowTranslucent | kWindowArrows);
  status.wrap = false;
  status.Open();
  list.Init(x, y + 5, 15, 20, kWindowTranslucent | kWindowArrows);
  list.Open();
  for (;;) {
    status.Clear();
    PushStatusLines(&status);
    status.Render();
    list.Clear();
    const int n = CItemStack::PushPriceOptions(stacks_, &list, rate);
    list.PushOption(-1);
    list.SetAlign(0);
    PushText(list, CScenario::GetTermCancel());
    int position = -1;
    const int choice = list.Select(cursor_, n, &position, 0);
    if (choice < 0 || choice == n) break;
    cursor_ = choice;
    RunSellCommands(*this, x, y, position, rate);
  }
  list.Close();
  status.Close();
  return 0;
}
