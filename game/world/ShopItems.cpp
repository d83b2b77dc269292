/*
 * Builds the list of goods for sale and draws it as options in a message window. AddShopItem
 * checks and appends an entry, PushAll numbers the entries from 1 and has each draw its line, and
 * InitShop empties the list. Entries point at records of the item table, which must outlive them.
 */
#include "game/world/ShopItems.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioTable.h"

CShopItem* g_ShopItems = nullptr;

namespace {

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;

}  // namespace

void CShopItem::PushLine(CMessageWindow* window, int money) const {
  const std::uint32_t text = CScenario::GetTextColor();
  const char* name = item_ ? item_->GetName().GetText() : "";
  window->SetAlign(kAlignLeft);
  if (bundle_ > 1) {
    window->PushString(FormatText("%s×%d\n", name, static_cast<int>(bundle_)), text, 0);
  } else {
    window->PushString(FormatText("%s\n", name), text, 0);
  }
  window->SetAlign(kAlignRight);
  // Money equal to the price is enough.
  const std::uint32_t colour = price_ <= money ? CScenario::GetColorEnough() : CScenario::GetColorLacking();
  window->PushString(FormatText("%d%s", static_cast<int>(price_), CScenario::GetTermMoneyUnit()), colour, 0);
}

int CShopItem::PushAll(const CShopItem* head, CMessageWindow* window, int money) {
  int count = 0;
  for (const CShopItem* entry = head; entry; entry = entry->Next()) {
    window->PushOption(++count);
    entry->PushLine(window, money);
  }
  return count;
}

void InitShop() {
  delete g_ShopItems;
  // Without the reset, the next AddShopItem would append to a deleted list.
  g_ShopItems = nullptr;
}

int AddShopItem(int id, int price, int count) {
  if (id < 1 || count < 1) return 0;
  auto* item = static_cast<CItemData*>(CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Items), id));
  if (!item) return 0;
  // Only a negative price is worked out from the count: 3 items of price 50 cost 150 together. A
  // price of 0 or more is taken as given for the whole bundle.
  if (price < 0) {
    // The product of two 32-bit values always fits 64 bits.
    const std::int64_t whole = static_cast<std::int64_t>(count) * item->m_Price;
    price = static_cast<int>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
  }
  g_ShopItems = static_cast<CShopItem*>(CListNode::Append(g_ShopItems, new CShopItem(item, price, count)));
  return 1;
}
