#pragma once
// Bases that give a record or list entry class its Load, Save, NewNode and
// Clone from one Transfer(io) template listing its fields (see RecordIo.h).
// The chains themselves are walked by CListNode's loops.

#include "foundation/core/NamedNode.h"
#include "scenario/RecordIo.h"

// Copies a chain of one class node by node (each copy constructor copies a
// node's own fields only), without recursion.
template <class T>
T* CloneChain(const T* head) {
  T* first = nullptr;
  T* last = nullptr;
  for (const T* node = head; node; node = static_cast<const T*>(node->GetNext())) {
    T* copy = new T(*node);
    if (last) {
      last->SetNext(copy);
    } else {
      first = copy;
    }
    last = copy;
  }
  return first;
}

// A list entry with fields of its own and no record reference. Clone copies
// the entry and everything after it.
template <class Self>
class CPlainEntry : public CListNode {
 public:
  CPlainEntry() = default;
  CPlainEntry(const CPlainEntry&) : CListNode() {}

  CListNode* NewNode() const override { return new Self(); }
  CListNode* Clone() const override { return CloneChain(static_cast<const Self*>(this)); }
  bool LoadRecord(CFileStream& stream) override {
    CRecordReader io(stream);
    return CListNode::LoadRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  bool SaveRecord(CFileStream& stream) override {
    CRecordWriter io(stream);
    return CListNode::SaveRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  Self* Next() const { return static_cast<Self*>(GetNext()); }
};

// A scenario record of a table whose records all have one class. Clone
// copies this record alone: same name and fields, id 0.
template <class Self>
class CRecord : public CNamedNode {
 public:
  CRecord() = default;
  CRecord(const CRecord& other) : CNamedNode(other) {}

  CListNode* NewNode() const override { return new Self(); }
  CListNode* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
  bool LoadRecord(CFileStream& stream) override {
    CRecordReader io(stream);
    return CNamedNode::LoadRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  bool SaveRecord(CFileStream& stream) override {
    CRecordWriter io(stream);
    return CNamedNode::SaveRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  Self* Next() const { return static_cast<Self*>(GetNext()); }
};
