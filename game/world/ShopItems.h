#pragma once
// The goods of the shop: what a script put up for sale with AddShopItem, in
// that order. The list lives until InitShop empties it; game-state resets,
// loads and map changes leave it alone, and it is never saved.

#include <cstdint>

#include "foundation/core/ListNode.h"

class CItemData;
class CMessageWindow;

class CShopItem : public CListNode {
 public:
  CShopItem() = default;
  // One purchase costs price and gives bundle items.
  CShopItem(CItemData* item, int price, int bundle) : item_(item), price_(price), bundle_(bundle) {}

  // A blank entry.
  CListNode* Clone() const override { return new CShopItem(); }

  // The entry's line: its name (with "×n" for a bundle above 1) on the left,
  // then its price on the right, coloured by whether the money reaches it.
  void PushLine(CMessageWindow* window, int money) const;
  // One option per entry from head on (value: its index + 1) with its line;
  // gives the number of entries. A null head pushes nothing.
  static int PushAll(const CShopItem* head, CMessageWindow* window, int money);

  CItemData* GetItem() const { return item_; }
  int GetPrice() const { return price_; }
  int GetBundle() const { return bundle_; }
  CShopItem* Next() const { return static_cast<CShopItem*>(GetNext()); }

 private:
  CItemData* item_ = nullptr;  // not owned
  std::int32_t price_ = 0;
  std::int32_t bundle_ = 1;
};

extern CShopItem* g_ShopItems;

// Empties the goods list.
void InitShop();
// Appends goods: count items of the item id for the price per purchase; a
// negative price is count times the item's own price (kept to the 32-bit
// range). 0 when refused (an id below 1 or of no item, a count below 1),
// else 1.
int AddShopItem(int id, int price, int count);
