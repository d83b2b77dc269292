#pragma once
// A list inside a record as the scenario file holds it: a has-list word, and
// when that word is not zero the run of entries. The word is kept as read and
// written back unchanged; the head is owned.

#include <cstdint>

#include "foundation/core/FileStream.h"
#include "foundation/core/ListNode.h"

template <class Node>
class CRecordList {
 public:
  CRecordList() = default;
  ~CRecordList() { delete head_; }
  // A copy clones the whole chain.
  CRecordList(const CRecordList& other)
      : word_(other.word_), head_(CloneChain(other.head_)), length_(other.length_) {}
  CRecordList& operator=(const CRecordList& other) {
    if (this != &other) {
      Node* copy = CloneChain(other.head_);
      delete head_;
      head_ = copy;
      word_ = other.word_;
      length_ = other.length_;
    }
    return *this;
  }

  Node* Head() const { return head_; }
  std::uint32_t Word() const { return word_; }
  // The number of entries the chain really holds, which a crafted word may
  // overstate.
  int Length() const { return length_; }
  // The entry at index, or null outside 0 .. Length() - 1.
  Node* At(int index) const {
    if (index < 0 || index >= length_) return nullptr;
    Node* node = head_;
    for (; index > 0; --index) node = static_cast<Node*>(node->GetNext());
    return node;
  }
  // Gives the list a new chain (owned from now on); the word says whether it
  // has one.
  void Set(Node* head) {
    delete head_;
    head_ = head;
    word_ = head ? 1 : 0;
    length_ = CListNode::Count(head_);
  }

  // The same for lists whose word is their entry count (animation frames,
  // forms): the word becomes the chain's length.
  void SetCounted(Node* head) {
    Set(head);
    word_ = static_cast<std::uint32_t>(length_);
  }

  bool Load(CFileStream& stream) {
    Set(nullptr);
    std::int32_t word = 0;
    if (!stream.ReadInt(word)) return false;
    word_ = static_cast<std::uint32_t>(word);
    if (word_ == 0) return true;
    head_ = new Node();
    const bool ok = head_->Load(stream);
    length_ = CListNode::Count(head_);
    return ok;
  }
  // A non-zero word without a chain cannot be written as the file needs it.
  bool Save(CFileStream& stream) {
    if (!stream.WriteInt(static_cast<std::int32_t>(word_))) return false;
    if (word_ == 0) return true;
    return head_ && head_->Save(stream);
  }

 private:
  static Node* CloneChain(const Node* head) { return head ? static_cast<Node*>(head->Clone()) : nullptr; }

  std::uint32_t word_ = 0;
  Node* head_ = nullptr;
  int length_ = 0;
};
