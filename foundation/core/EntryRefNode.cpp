/*
 * Loading leaves only an id, which Resolve later trades for a pointer; Find compares pointers, so
 * it matches loaded nodes only after that.
 */
#include "foundation/core/EntryRefNode.h"

#include "foundation/core/FileStream.h"
#include "foundation/core/NamedNode.h"

bool CEntryRefNode::LoadRecord(CFileStream& stream) {
  entry_ = nullptr;
  pendingId_ = 0;
  return CListNode::LoadRecord(stream) && stream.ReadInt(pendingId_);
}

bool CEntryRefNode::SaveRecord(CFileStream& stream) {
  const std::int32_t id = entry_ ? entry_->GetId() : pendingId_;
  return CListNode::SaveRecord(stream) && stream.WriteInt(id);
}

CNamedNode* CEntryRefNode::Resolve(CNamedNode* tableHead) {
  entry_ = pendingId_ == 0 ? nullptr : CNamedNode::FindById(tableHead, pendingId_);
  // A second call without a new load therefore sets entry_ to null.
  pendingId_ = 0;
  return entry_;
}

CEntryRefNode* CEntryRefNode::Find(CEntryRefNode* head, const CNamedNode* entry, int* outIndex) {
  int index = 0;
  for (CEntryRefNode* node = head; node; node = node->GetNextEntry(), ++index) {
    // A null entry matches the first node without a record.
    if (node->entry_ == entry) {
      if (outIndex) *outIndex = index;
      return node;
    }
  }
  return nullptr;
}
