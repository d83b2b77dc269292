/*
 * Holds how factions regard each other while a game runs. A group copies the relations of its
 * scenario record, so changes made in play stay out of the record, and lookups compare records
 * rather than group objects. The registry g_Groups maps keys to groups but does not own them: the
 * constructor enters each group in a separate list, and only DeleteWorldObjects frees what that
 * list holds. Clearing or reloading the registry therefore leaves older group pointers valid.
 */
#include "game/world/Group.h"

#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/Party.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioTable.h"
#include "scenario/SmallRecords.h"

CGroupNode* g_Groups = nullptr;

namespace {

// Groups are referenced by characters of earlier games, so none goes before
// shutdown.
std::vector<CGroup*>& AllGroups() {
  // Built on first use, so a group may be created before this file's globals are initialised.
  static std::vector<CGroup*> all;
  return all;
}

}  // namespace

CGroup::CGroup(const CGroupData* record) : record_(record) {
  // Comes before the return below so that blank groups, which the loader creates as payloads, are
  // also freed at shutdown.
  AllGroups().push_back(this);
  if (!record) return;
  CListNode* head = nullptr;
  for (const CGroupRelation* r = record->m_Relations.Head(); r; r = r->Next()) {
    const CNamedNode* other = r->Ref().GetTarget();
    if (!other) continue;
    bool known = false;
    for (CListNode* e = head; e && !known; e = e->GetNext()) {
      // The first relation to a faction wins. A record listing A with 2, B with 0 and A with 1
      // gives the entries A 2 and B 0.
      known = static_cast<CGroupRelation*>(e)->Ref().GetTarget() == other;
    }
    if (known) continue;
    auto* copy = new CGroupRelation();
    copy->Ref().SetId(other->GetId());
    copy->Ref().SetTarget(const_cast<CNamedNode*>(other));
    copy->m_Value = r->m_Value;
    head = CListNode::Append(head, copy);
  }
  relations_ = static_cast<CGroupRelation*>(head);
}

CGroup::~CGroup() { delete relations_; }

int CGroup::GetRelation(const CGroup* other) const {
  // Tested before the entries, so even a stored entry for the group's own record cannot change the
  // answer 0.
  if (other == this) return 0;
  if (!other || !other->record_) return 1;
  for (const CGroupRelation* r = relations_; r; r = r->Next()) {
    if (r->Ref().GetTarget() == other->record_) return r->m_Value;
  }
  return 1;
}

void CGroup::SetRelation(const CGroup* other, int value) {
  if (!other || !other->record_) return;
  for (CGroupRelation* r = relations_; r; r = r->Next()) {
    // Matching by record lets a group left from an earlier game find the same entry as the current
    // group of that faction.
    if (r->Ref().GetTarget() == other->record_) {
      r->m_Value = value;
      return;
    }
  }
  auto* entry = new CGroupRelation();
  entry->Ref().SetId(other->record_->GetId());
  entry->Ref().SetTarget(const_cast<CGroupData*>(other->record_));
  entry->m_Value = value;
  relations_ = static_cast<CGroupRelation*>(CListNode::Append(relations_, entry));
}

bool CGroup::Save(CFileStream& stream) {
  // A blank group has no id to write, so saving it fails before anything reaches the stream.
  return record_ && stream.WriteInt(record_->GetId()) && CListNode::SaveList(stream, relations_);
}

bool CGroup::Load(CFileStream& stream) {
  delete relations_;
  relations_ = nullptr;
  std::int32_t id = 0;
  if (!stream.ReadInt(id)) return false;
  CNamedNode* table = ScenarioTableHead(ScenarioTable::Groups);
  // Assigned even when the lookup fails, so after a refused load the group is blank and
  // GetRelation towards it gives 1.
  record_ = static_cast<const CGroupData*>(CNamedNode::FindById(table, id));
  if (!record_) return false;
  if (!CListNode::LoadList(stream, &relations_, [] { return new CGroupRelation(); })) return false;
  // Ids the table lacks leave their entries without a faction.
  for (CGroupRelation* r = relations_; r; r = r->Next()) {
    r->Ref().SetTarget(CNamedNode::FindById(table, r->Ref().GetId()));
  }
  return true;
}

void AddGroup(int key, CGroup* group) {
  g_Groups = static_cast<CGroupNode*>(CKeyedNode::InsertSorted(g_Groups, new CGroupNode(key, group)));
}

CGroup* FindGroup(int key) {
  auto* node = static_cast<CGroupNode*>(CKeyedNode::FindKey(g_Groups, key));
  return node ? node->GetGroup() : nullptr;
}

int GroupKeyOf(const CGroup* group) {
  if (!group) return 0;
  for (CGroupNode* n = g_Groups; n; n = static_cast<CGroupNode*>(n->GetNext())) {
    if (n->GetGroup() == group) return n->GetKey();
  }
  return 0;
}

void ClearGroups() {
  NoteWorldCall("ClearGroups");
  delete g_Groups;
  g_Groups = nullptr;
}

void AddGroupFromRecord(const CGroupData& record) {
  std::string name = "AddGroup:" + std::to_string(record.GetId());
  NoteWorldCall(name.c_str());
  AddGroup(record.GetId(), new CGroup(&record));
}

bool SaveGroups(CFileStream& stream) { return CListNode::SaveList(stream, g_Groups); }

bool LoadGroups(CFileStream& stream) {
  delete g_Groups;
  g_Groups = nullptr;
  // Each node starts without a group; NewPayload supplies a fresh one, so characters holding
  // groups from before the load do not see the loaded values.
  return CListNode::LoadList(stream, &g_Groups, [] { return new CGroupNode(0, nullptr); });
}

void DeleteWorldObjects() {
  NoteWorldCall("DeleteWorldObjects");
  // Characters still alive go later; they must not reach a freed party.
  ForEachLiveChara([](CChara* c) {
    c->SetGroup(nullptr);
    c->SetParty(nullptr, false);
  });
  delete g_Groups;
  g_Groups = nullptr;
  for (CGroup* g : AllGroups()) delete g;
  // Emptied so that a second call finds no freed pointers to delete again.
  AllGroups().clear();
  DeletePartyObjects();
}
