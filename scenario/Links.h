#pragma once
// The link classes: one per target table. A record's reference list is a
// chain of these; each knows its table and resolves its ids there once the
// whole scenario has been read.

#include "foundation/core/LinkNode.h"
#include "scenario/RecordBase.h"
#include "scenario/ScenarioTable.h"

template <ScenarioTable Table>
class CTableLink : public CLinkNode {
 public:
  CTableLink() = default;
  CTableLink(const CTableLink& other) : CLinkNode(other) {}

  CNamedNode* TargetTable() const override { return ScenarioTableHead(Table); }
  CListNode* NewNode() const override { return new CTableLink(); }
  CListNode* Clone() const override { return new CTableLink(*this); }
};

using CAttributeLink = CTableLink<ScenarioTable::Attributes>;
using CDisorderLink = CTableLink<ScenarioTable::Disorders>;
using CMagicLink = CTableLink<ScenarioTable::Magic>;
using CItemCategoryLink = CTableLink<ScenarioTable::ItemCategories>;
using CEquipSlotLink = CTableLink<ScenarioTable::EquipSlots>;
using CItemLink = CTableLink<ScenarioTable::Items>;
using CSkillLink = CTableLink<ScenarioTable::Skills>;
using CGroupLink = CTableLink<ScenarioTable::Groups>;

// Heads of lists that differ from their table's link only in Clone: the
// nodes after them are plain links of the table.
class CCharaAttributeLink : public CAttributeLink {  // a template's attributes
 public:
  CListNode* Clone() const override { return new CCharaAttributeLink(*this); }
};
class CEquipItemSlotLink : public CEquipSlotLink {  // slots an item occupies
 public:
  CListNode* Clone() const override { return new CEquipItemSlotLink(*this); }
};

// A link entry that carries fields of its own after the reference; its
// chain continues with entries of its own class.
template <class Base, class Self>
class CLinkEntry : public Base {
 public:
  CLinkEntry() = default;
  CLinkEntry(const CLinkEntry& other) : Base(other) {}

  CListNode* NewNode() const override { return new Self(); }
  CListNode* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
  bool LoadRecord(CFileStream& stream) override {
    CRecordReader io(stream);
    return Base::LoadRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  bool SaveRecord(CFileStream& stream) override {
    CRecordWriter io(stream);
    return Base::SaveRecord(stream) && static_cast<Self*>(this)->Transfer(io);
  }
  Self* Next() const { return static_cast<Self*>(this->GetNext()); }
};

// Resolves a reference list, if it has a chain.
template <class Node>
void ResolveList(CRecordList<Node>& list) {
  if (list.Head()) list.Head()->ResolveAll();
}
