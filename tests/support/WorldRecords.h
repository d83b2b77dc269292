#pragma once
// Scenario records for the tests of the game world, written through the
// project's writer into a temporary folder and opened as g_Scenario. Records
// are made with the Add helpers (any order; ids must be unique per table)
// and, once the scenario is open, found again by id with Rec: the open
// scenario holds its own copies, read back from the file.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/FileStream.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"
#include "support/TempDir.h"
#include "tools/lib/ScenarioWriter.h"

// Curves that keep one value at every level, as {curve, value} pairs.
void SetFlatCurves(CCharaData* data, std::initializer_list<std::pair<int, int>> curves);

// A chain of links (or link entries) to the ids, each of class Link.
template <class Link>
Link* LinkChain(std::initializer_list<int> ids) {
  Link* head = nullptr;
  CListNode* last = nullptr;
  for (int id : ids) {
    auto* link = new Link();
    link->Ref().SetId(id);
    if (last) {
      last->SetNext(link);
    } else {
      head = link;
    }
    last = link;
  }
  return head;
}

// A modifier of a weapon, armor or ammunition.
template <class Modifier>
Modifier* MakeModifier(int type, float value, int target = 0, Modifier* next = nullptr) {
  auto* m = new Modifier();
  m->m_Type = type;
  m->m_Value = value;
  m->m_Ref.SetId(target);
  m->SetNext(next);
  return m;
}

class CWorldRecords {
 public:
  CWorldRecords() = default;
  ~CWorldRecords();
  CWorldRecords(const CWorldRecords&) = delete;
  CWorldRecords& operator=(const CWorldRecords&) = delete;

  template <class Record>
  Record* Add(ScenarioTable table, int id, const char* name) {
    auto* record = new Record();
    record->SetId(id);
    record->SetName(name);
    pending_[static_cast<int>(table)][id] = record;
    return record;
  }
  CEquipSlotData* Slot(int id, const char* name) { return Add<CEquipSlotData>(ScenarioTable::EquipSlots, id, name); }
  CItemCategoryData* Category(int id, const char* name) {
    return Add<CItemCategoryData>(ScenarioTable::ItemCategories, id, name);
  }
  CAttributeData* Attribute(int id, const char* name) { return Add<CAttributeData>(ScenarioTable::Attributes, id, name); }
  CDisorderData* Disorder(int id, const char* name) { return Add<CDisorderData>(ScenarioTable::Disorders, id, name); }
  CSkillData* Skill(int id, const char* name, int maxLevel) {
    auto* s = Add<CSkillData>(ScenarioTable::Skills, id, name);
    s->m_MaxLevel = maxLevel;
    return s;
  }
  CMagicData* Magic(int id, const char* name) { return Add<CMagicData>(ScenarioTable::Magic, id, name); }
  template <class Item>
  Item* ItemOf(int id, const char* name, int weight) {
    auto* item = Add<Item>(ScenarioTable::Items, id, name);
    item->m_Weight = weight;
    return item;
  }
  // An equipment item needing the slot records (all of them, or any one).
  template <class Item>
  Item* Equipment(int id, const char* name, int weight, std::initializer_list<int> slots, bool anyOne = false) {
    auto* item = ItemOf<Item>(id, name, weight);
    item->m_Slots.Set(LinkChain<CEquipItemSlotLink>(slots));
    item->m_SlotMode = anyOne ? 1 : 0;
    return item;
  }
  // A template with a level limit, bag capacity and the slot records; every
  // curve is flat at 0 unless set.
  CCharaData* Template(int id, const char* name, int levelLimit, int bagCapacity, std::initializer_list<int> slots);

  // Writes "Main.lx2" into the folder and opens it; false when either fails.
  bool Open(const TempDir& dir, const ScenarioHeader& header = ScenarioHeader::Blank());
  // The tables, to write elsewhere (the records move into them).
  void MoveInto(ScenarioTables& tables);

 private:
  std::map<int, CNamedNode*> pending_[kScenarioTableCount];
};

// A record of the open scenario by id.
template <class Record>
Record* Rec(ScenarioTable table, int id) {
  return static_cast<Record*>(CNamedNode::FindById(ScenarioTableHead(table), id));
}

// Closes the open scenario.
void CloseWorldScenario();

// The bytes a save step writes; empty when it fails.
Bytes SaveToBytes(const std::function<bool(CFileStream&)>& save);
// Opens the stream for reading over the bytes, through a file in the folder.
bool OpenOverBytes(const TempDir& dir, const Bytes& bytes, CFileStream& stream);
