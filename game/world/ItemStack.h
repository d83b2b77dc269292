#pragma once
// One entry of a bag: an item record and how many of it the bag holds. The
// stacks of a bag stand in the name order of their items.

#include <cstdint>

#include "game/world/LearnedEntries.h"

class CChara;
class CItemData;
class CMessageWindow;

class CItemStack : public CNameOrderedEntry {
 public:
  // For loading: no item, count 0.
  CItemStack() = default;
  // A stack of the item with count 1; the caller sets the real count.
  explicit CItemStack(CItemData* item);

  CListNode* NewNode() const override { return new CItemStack(); }
  // Has-next word, item id, count.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  CItemData* GetItem() const;
  int GetCount() const { return count_; }
  void SetCount(int count) { count_ = count; }
  CItemStack* Next() const { return static_cast<CItemStack*>(GetNext()); }

  // The item screens (game/ui). The chain routines take the chain's head,
  // which is null for an empty bag. An option's value is the stack's
  // position in the whole chain, also counting the stacks the filter hides
  // (0 every item, 1 equipment, 2 attachable items); gives the options added.
  static int PushOptions(const CItemStack* head, CMessageWindow* window, int filter);
  // One option per stack followed by its price line; gives the stack count.
  static int PushPriceOptions(const CItemStack* head, CMessageWindow* window, int rate);
  // The name (with the count from 2 on) and the sell price of one item.
  void PushPriceLine(CMessageWindow* window, int rate) const;
  bool DrawIcon(CMessageWindow* window, int x, int y) const;
  // The item detail window at tile (x, y), waiting for the player.
  void ShowDetails(int x, int y, CChara* chara) const;

 private:
  std::int32_t count_ = 0;
};
