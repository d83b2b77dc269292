/*
 * Pairs an item record with its count and stores both, the base record first and the count after
 * it; a failure in the first skips the second.
 */
#include "game/world/ItemStack.h"

#include "foundation/core/FileStream.h"
#include "scenario/ItemData.h"

CItemStack::CItemStack(CItemData* item) : CNameOrderedEntry(item), count_(1) {}

bool CItemStack::LoadRecord(CFileStream& stream) {
  count_ = 0;
  return CEntryRefNode::LoadRecord(stream) && stream.ReadInt(count_);
}

bool CItemStack::SaveRecord(CFileStream& stream) {
  return CEntryRefNode::SaveRecord(stream) && stream.WriteInt(count_);
}

CItemData* CItemStack::GetItem() const { return static_cast<CItemData*>(GetEntry()); }
