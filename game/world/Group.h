#pragma once
// Factions: one runtime group per faction record, rebuilt at every game-state
// reset from the record's relations and changed by scripts during play. The
// registry is keyed by the record's id. Clearing it drops only its entries:
// characters of an earlier game keep valid faction references, and every
// group lives until shutdown (DeleteWorldObjects).

#include "foundation/core/KeyedNode.h"
#include "foundation/core/Savable.h"

class CGroupData;
class CGroupRelation;

class CGroup : public CSavable {
 public:
  // Without a record: the blank group the loader fills.
  explicit CGroup(const CGroupData* record = nullptr);
  ~CGroup() override;
  CGroup(const CGroup&) = delete;
  CGroup& operator=(const CGroup&) = delete;

  // The record's id, a has-relations word and the relation chain
  // {has-next, other faction's id, value}. Loading refuses a faction id that
  // names no faction record; relation ids that name none stay and match
  // nothing.
  bool Load(CFileStream& stream) override;
  bool Save(CFileStream& stream) override;

  // 0 towards itself; the entry's value; 1 without an entry.
  int GetRelation(const CGroup* other) const;
  // Whether GetRelation gives 2 (enemy) towards any group at all.
  bool HasEnemies() const;
  void SetRelation(const CGroup* other, int value);
  const CGroupData* GetRecord() const { return record_; }

 private:
  const CGroupData* record_ = nullptr;
  CGroupRelation* relations_ = nullptr;
};

class CGroupNode : public CKeyedNode {
 public:
  CGroupNode(int key, CGroup* group) : CKeyedNode(key, group) {}
  CSavable* NewPayload() const override { return new CGroup(); }
  CListNode* NewNode() const override { return new CGroupNode(0, nullptr); }
  CGroup* GetGroup() const { return static_cast<CGroup*>(GetPayload()); }
};

extern CGroupNode* g_Groups;

void AddGroup(int key, CGroup* group);
CGroup* FindGroup(int key);
// 0 when the group is not registered.
int GroupKeyOf(const CGroup* group);
void ClearGroups();
// The factions of the scenario as a new game has them.
void AddGroupFromRecord(const CGroupData& record);
bool SaveGroups(CFileStream& stream);
// Replaces the registry with the block's.
bool LoadGroups(CFileStream& stream);

// Every group and party ever made, at shutdown.
void DeleteWorldObjects();
