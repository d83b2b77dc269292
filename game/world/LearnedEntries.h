#pragma once
// The learned magic and learned skills of a character: record-pointer nodes
// kept in the name order of their records. An entry refers to its record and
// never owns it.

#include <cstdint>

#include "foundation/core/EntryRefNode.h"

class CChara;
class CChara;
class CMagicData;
class CMessageWindow;
class CSkillData;

// Name order of the records (see CompareRecordNames); shared by the
// learned lists and the item stacks.
class CNameOrderedEntry : public CEntryRefNode {
 public:
  using CEntryRefNode::CEntryRefNode;
  int Compare(const CListNode& other) const override;
};

// One known magic. Record: has-next word, magic id.
class CMagicEntry : public CNameOrderedEntry {
 public:
  CMagicEntry() = default;
  explicit CMagicEntry(CMagicData* magic);
  CListNode* NewNode() const override { return new CMagicEntry(); }

  CMagicData* GetMagic() const;
  // On the list head: one option (value 0) per entry with the magic's name
  // and its costs, the costs in the lacking colour when the character
  // cannot pay them. Returns the number of entries.
  int PushOptions(CMessageWindow* window, const CChara& chara);
  // The magic's detail window at tile (x, y), waiting for the player.
  void ShowDetail(int x, int y, CChara* chara);
  CMagicEntry* Next() const { return static_cast<CMagicEntry*>(GetNext()); }
};

// One learned skill at a level. Record: has-next word, skill id, level.
class CSkillEntry : public CNameOrderedEntry {
 public:
  // For loading: no record, level 0.
  CSkillEntry() = default;
  // Level 1.
  explicit CSkillEntry(CSkillData* skill);
  CListNode* NewNode() const override { return new CSkillEntry(); }
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  CSkillData* GetSkill() const;
  // On the list head: one option (value 0) per entry, "name(level/maximum)".
  // Returns the number of entries.
  int PushOptions(CMessageWindow* window);
  // The skill's detail window at tile (x, y), waiting for the player.
  void ShowDetail(int x, int y, CChara* chara);
  int GetLevel() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  CSkillEntry* Next() const { return static_cast<CSkillEntry*>(GetNext()); }

 private:
  std::int32_t level_ = 0;
};
