// The shop screen: the command menu, the goods list with the bag's status,
// each entry's menu, the count entry and the purchase.

#include "game/ui/Shop.h"

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ShopWindows.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemText.h"
#include "game/world/ItemUse.h"
#include "game/world/ShopItems.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

// Holds a menu position, not a Command: index 0 is buying when there are goods, but selling when
// there are none and the sell rate is above 0.
int g_ShopMenuCursor = 0;

namespace {

enum Command { kLeave = 0, kBuy = 1, kSell = 2 };

// The cursors of one visit.
struct CShopVisit {
  CChara& chara;
  CItemBag& bag;
  // Both cursors start at the top on each ExecuteShop call, unlike g_ShopMenuCursor, which
  // outlives the visit.
  int goodsCursor = 0;
  int goodsMenuCursor = 0;
};

std::uint32_t Text() { return CScenario::GetTextColor(); }

// An icon window beside another window for as long as the object lives.
class CIconBeside {
 public:
  // window_ must stay declared before shown_, so that it is already constructed when DrawItemIcon
  // draws into it.
  CIconBeside(const CItemData& item, int x, int y) : shown_(DrawItemIcon(item, &window_, x, y)) {}
  ~CIconBeside() {
    if (shown_) window_.Close();
  }
  CIconBeside(const CIconBeside&) = delete;
  CIconBeside& operator=(const CIconBeside&) = delete;

 private:
  CMessageWindow window_;
  bool shown_;
};

void ShowDescription(CShopVisit& visit, const CItemData& item) {
  CMessageWindow window;
  window.Init(3, 8, 20, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
  DescribeItem(&window, item, visit.chara);
  {
    CIconBeside icon(item, 25, 8);
    window.Message(true);
  }
  window.Close();
}

// The count entry and the purchase; true when something was bought.
bool Buy(CShopVisit& visit, const CShopItem& entry) {
  CItemData& item = *entry.GetItem();
  const char* name = item.GetName().GetText();
  // Held in 64 bits so that price * n below cannot wrap at 32: a price of 50000 times 50000 is
  // 2500000000, above 2147483647.
  const std::int64_t money = visit.bag.GetMoney();
  const std::int64_t price = entry.GetPrice();
  const std::string moneyShort = FormatText("%s\n%sが不足しています。", name, CScenario::GetTermMoney());
  std::string failure;
  std::int64_t cost = 0;
  CMessageWindow countWindow;
  // False when the money does not cover even one entry: no count window opens, and the result
  // takes its place at (3, 8) instead of one tile further in.
  const bool asked = money >= price;
  if (!asked) {
    failure = moneyShort;
  } else {
    countWindow.Init(3, 8, 20, 5, kWindowTranslucent);
    countWindow.Open();
    entry.PushLine(&countWindow, visit.bag.GetMoney());
    countWindow.PushString("\n", Text(), 0);
    countWindow.SetAlign(0);
    countWindow.PushString(FormatText("購入する%sを入力してください。\n", CScenario::GetTermCount()), Text(), 0);
    int n = 0;
    {
      CIconBeside icon(item, 25, 8);
      n = countWindow.InputNumber(0, 0);
    }
    // A count below 1 backs out without a message, and the false result keeps the entry's menu
    // open.
    if (n < 1) {
      countWindow.Close();
      return false;
    }
    cost = price * n;
    // A count that would not fit 32 bits cannot be carried, like any other
    // the bag refuses.
    const std::int64_t items = static_cast<std::int64_t>(entry.GetBundle()) * n;
    // The order matters: Add runs only once the money suffices and the total fits an int. With a
    // price of 30, a bundle of 10 and a count of 5, cost is 150 and items is 50; money of 100
    // stops before Add.
    if (money < cost) {
      failure = moneyShort;
    } else if (items > std::numeric_limits<std::int32_t>::max() || visit.bag.Add(&item, static_cast<int>(items)) != 0) {
      failure = FormatText("%s\n%sが不足しています。", name, CScenario::GetTermWeight());
    }
  }
  CMessageWindow result;
  result.Init(asked ? 4 : 3, asked ? 9 : 8, 20, 5, kWindowTranslucent);
  result.Open();
  if (failure.empty()) {
    result.PushString(FormatText("『%s』を購入しました。\n-%lld%s", name, static_cast<long long>(cost),
                                 CScenario::GetTermMoneyUnit()),
                      Text(), 0);
    // Charged only after Add has returned 0, so a refused purchase costs nothing.
    visit.bag.ChangeMoney(-cost);
  } else {
    result.PushString(failure.c_str(), Text(), 0);
  }
  {
    CIconBeside icon(item, asked ? 26 : 25, asked ? 9 : 8);
    result.Message(true);
  }
  result.Close();
  if (asked) countWindow.Close();
  return failure.empty();
}

// Ends on cancel or after a purchase; a description or a failed purchase brings the menu back,
// refilled.
void RunGoodsMenu(CShopVisit& visit, const CShopItem& entry) {
  CMessageWindow menu;
  menu.Init(2, 7, 15, 8, kWindowTranslucent);
  menu.Open();
  for (;;) {
    menu.Clear();
    entry.PushLine(&menu, visit.bag.GetMoney());
    const char* choices[] = {"購入", CScenario::GetTermDetails(), CScenario::GetTermCancel()};
    for (const char* choice : choices) {
      menu.PushOption(0);
      menu.SetAlign(0);
      menu.PushString(choice, Text(), 0);
    }
    int index = 0;
    {
      CIconBeside icon(*entry.GetItem(), 19, 7);
      index = menu.Select(visit.goodsMenuCursor, 2, nullptr, 0);
    }
    // Cancel is index 2 and leaves before the cursor is stored, so the next entry's menu starts on
    // buying or details.
    if (index != 0 && index != 1) break;
    visit.goodsMenuCursor = index;
    if (index == 1) {
      ShowDescription(visit, *entry.GetItem());
    } else if (Buy(visit, entry)) {
      break;  // the list's prices follow the new money
    }
  }
  menu.Close();
}

void RunBuyScreen(CShopVisit& visit) {
  CMessageWindow status;
  status.Init(1, 1, 15, 3, kWindowTranslucent);
  status.wrap = false;
  status.Open();
  visit.bag.PushStatusLines(&status);
  status.Render();
  CMessageWindow list;
  list.Init(1, 6, 15, 20, kWindowTranslucent | kWindowArrows);
  list.Open();
  for (;;) {
    list.Clear();
    list.PushString("商品一覧", Text(), 0);
    // The count doubles as the index of the cancel line: with 3 goods, 0 to 2 pick an entry and 3
    // leaves. GetAt below relies on the options standing in list order.
    const int count = CShopItem::PushAll(g_ShopItems, &list, visit.bag.GetMoney());
    list.PushOption(0);
    list.SetAlign(0);
    list.PushString(CScenario::GetTermCancel(), Text(), 0);
    const int index = list.Select(visit.goodsCursor, count, nullptr, 0);
    if (index < 0 || index >= count) break;
    visit.goodsCursor = index;
    RunGoodsMenu(visit, *static_cast<CShopItem*>(CListNode::GetAt(g_ShopItems, index)));
  }
  list.Close();
  status.Close();
}

}  // namespace

int ExecuteShop(const char* greeting, int sellRate, int face) {
  CChara* chara = g_ControlledChara;
  if (!chara || !chara->GetBag()) return 0;
  CShopVisit visit{*chara, *chara->GetBag()};
  CShopCounter counter(greeting, face);
  for (;;) {
    CMessageWindow& menu = counter.Menu();
    menu.Clear();
    menu.PushString("どうしますか？", Text(), 0);
    CChoiceValues values;
    if (g_ShopItems) values.Push(menu, kBuy, "購入");
    if (sellRate > 0) values.Push(menu, kSell, "売却");
    values.Push(menu, kLeave, CScenario::GetTermCancel());
    // Cancel is pushed last, so Count() - 1 is its index whichever other choices are present: 2
    // with both, 0 with neither. At turns the index back into a command.
    const int index = menu.Select(g_ShopMenuCursor, values.Count() - 1, nullptr, 0);
    const int command = values.At(index);
    if (command == kLeave) break;
    g_ShopMenuCursor = index;
    if (command == kSell) {
      visit.bag.SellMenu(1, 1, sellRate);
    } else {
      RunBuyScreen(visit);
    }
  }
  counter.Close();
  return 1;
}
