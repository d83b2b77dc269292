#include "foundation/core/KeyedNode.h"

#include "foundation/core/FileStream.h"

bool CKeyedNode::LoadRecord(CFileStream& stream) {
  if (!CListNode::LoadRecord(stream) || !stream.ReadInt(key_)) return false;
  // The payload is handed to the node before it loads, so that a derived
  // node that owns its payload deletes it even when the load fails.
  payload_ = NewPayload();
  return payload_ && payload_->Load(stream);
}

bool CKeyedNode::SaveRecord(CFileStream& stream) {
  return payload_ && CListNode::SaveRecord(stream) && stream.WriteInt(key_) && payload_->Save(stream);
}

CKeyedNode* CKeyedNode::InsertSorted(CKeyedNode* head, CKeyedNode* node) {
  CKeyedNode* before = nullptr;
  CKeyedNode* at = head;
  while (at && at->key_ <= node->key_) {
    // Wrapping, so that a key at the top of the range cannot overflow.
    if (at->key_ == node->key_) node->key_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(node->key_) + 1u);
    before = at;
    at = at->GetNextKeyed();
  }
  node->SetNext(at);
  if (!before) return node;
  before->SetNext(node);
  return head;
}

CKeyedNode* CKeyedNode::RemoveByPayload(CKeyedNode* head, const CSavable* payload) {
  CKeyedNode* before = nullptr;
  for (CKeyedNode* node = head; node; before = node, node = node->GetNextKeyed()) {
    if (node->payload_ != payload) continue;
    CListNode* rest = node->TakeNext();
    delete node;
    if (!before) return static_cast<CKeyedNode*>(rest);
    before->SetNext(rest);
    return head;
  }
  return head;
}

CKeyedNode* CKeyedNode::FindKey(CKeyedNode* head, int key) {
  CKeyedNode* node = head;
  while (node && node->key_ < key) node = node->GetNextKeyed();
  return node && node->key_ == key ? node : nullptr;
}
