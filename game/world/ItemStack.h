#pragma once
// One entry of a bag: an item record and how many of it the bag holds. The
// stacks of a bag stand in the name order of their items.

#include <cstdint>

#include "game/world/LearnedEntries.h"

class CItemData;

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

 private:
  std::int32_t count_ = 0;
};
