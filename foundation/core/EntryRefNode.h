#pragma once
// A list node that stands for one scenario record: the base of a character's
// equipment slots, item stacks, learned magic and skills, and ailments. The
// record is pointed at, never owned; files store its id.
//
// Right after loading the node knows only the stored id (the pending id); its
// owner then resolves it against the matching table. The pointer is never
// made from a number.

#include <cstdint>

#include "foundation/core/ListNode.h"

class CNamedNode;

class CEntryRefNode : public CListNode {
 public:
  explicit CEntryRefNode(CNamedNode* entry = nullptr) : entry_(entry) {}

  // These nodes are not copied.
  CListNode* Clone() const override { return nullptr; }
  // A blank node of the derived class, to load the next record into.
  CListNode* NewNode() const override = 0;

  // The record: has-next word, then the record's id. Loading keeps the id
  // as the pending id; saving writes the entry's id, or the pending id while
  // unresolved, or 0 after a resolution that found no record.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  // Turns the pending id into the record of that id in the table (null when
  // none has it, or for id 0) and forgets the id.
  CNamedNode* Resolve(CNamedNode* tableHead);

  CNamedNode* GetEntry() const { return entry_; }
  void SetEntry(CNamedNode* entry) { entry_ = entry; }
  int GetPendingId() const { return pendingId_; }
  CEntryRefNode* GetNextEntry() const { return static_cast<CEntryRefNode*>(GetNext()); }

  // On a list's head: the first node standing for entry, with its position
  // in outIndex; null, outIndex untouched, when there is none.
  static CEntryRefNode* Find(CEntryRefNode* head, const CNamedNode* entry, int* outIndex = nullptr);

 private:
  CNamedNode* entry_ = nullptr;   // not owned
  std::int32_t pendingId_ = 0;    // the id read, until resolved
};
