/*
 * Orders learned entries by the names of their records and hands those records back under their
 * own types; a skill entry also saves its level behind the base data.
 */
#include "game/world/LearnedEntries.h"

#include "foundation/core/FileStream.h"
#include "game/world/WorldNumbers.h"
#include "scenario/MagicData.h"
#include "scenario/SmallRecords.h"

int CNameOrderedEntry::Compare(const CListNode& other) const {
  return CompareRecordNames(GetEntry(), static_cast<const CEntryRefNode&>(other).GetEntry());
}

CMagicEntry::CMagicEntry(CMagicData* magic) : CNameOrderedEntry(magic) {}

CMagicData* CMagicEntry::GetMagic() const { return static_cast<CMagicData*>(GetEntry()); }

CSkillEntry::CSkillEntry(CSkillData* skill) : CNameOrderedEntry(skill), level_(1) {}

bool CSkillEntry::LoadRecord(CFileStream& stream) {
  // Cleared first: when the base read fails, the stream is not asked for a level and 0 stays.
  level_ = 0;
  return CEntryRefNode::LoadRecord(stream) && stream.ReadInt(level_);
}

bool CSkillEntry::SaveRecord(CFileStream& stream) {
  return CEntryRefNode::SaveRecord(stream) && stream.WriteInt(level_);
}

CSkillData* CSkillEntry::GetSkill() const { return static_cast<CSkillData*>(GetEntry()); }
