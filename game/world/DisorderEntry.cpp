#include "game/world/DisorderEntry.h"

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/WorldNumbers.h"
#include "scenario/SmallRecords.h"

CDisorderEntry::CDisorderEntry(CDisorderData* disorder) : CEntryRefNode(disorder) { Refresh(); }

CDisorderData* CDisorderEntry::GetDisorder() const { return static_cast<CDisorderData*>(GetEntry()); }

void CDisorderEntry::Refresh() {
  std::int64_t seconds = 0;
  std::int64_t damage = 0;
  if (const CDisorderData* disorder = GetDisorder()) {
    for (const CDisorderEndCondition* c = disorder->m_EndConditions.Head(); c; c = c->Next()) {
      if (c->m_Kind == 0) seconds += c->m_Value;
      if (c->m_Kind == 1) damage += c->m_Value;
    }
  }
  const int frames = ClampToInt(30 * seconds);
  const int damageSum = ClampToInt(damage);
  framesLeft_ = frames == 0 ? -1 : frames;
  damageLeft_ = damageSum == 0 ? -1.0f : static_cast<float>(damageSum);
}

bool CDisorderEntry::LoadRecord(CFileStream& stream) {
  framesLeft_ = -1;
  damageLeft_ = -1.0f;
  return CEntryRefNode::LoadRecord(stream) && stream.ReadInt(framesLeft_) && stream.ReadFloat(damageLeft_);
}

bool CDisorderEntry::SaveRecord(CFileStream& stream) {
  return CEntryRefNode::SaveRecord(stream) && stream.WriteInt(framesLeft_) && stream.WriteFloat(damageLeft_);
}

void CDisorderEntry::ApplyStatEffects(CDisorderEntry* head, CChara& chara) {
  for (CDisorderEntry* entry = head; entry; entry = entry->Next()) {
    if (const CDisorderData* disorder = entry->GetDisorder()) ApplyDisorderStatEffects(*disorder, chara);
  }
}

void ApplyDisorderStatEffects(const CDisorderData& disorder, CChara& chara) {
  for (const CDisorderEffect* e = disorder.m_Effects.Head(); e; e = e->Next()) {
    switch (e->m_Type) {
      case 2: chara.Status(kActionMax) += e->m_Value; break;
      case 3: chara.Status(kAttack) += e->m_Value; break;
      case 4: chara.Status(kDefense) += e->m_Value; break;
      case 5: chara.Status(kMagicPower) += e->m_Value; break;
      case 6: chara.Status(kMagicDefense) += e->m_Value; break;
      case 7: chara.Status(kSpeed) += e->m_Value; break;
      case 8: case 9: case 10: case 11: chara.SetAilmentFlag(e->m_Type - 8, true); break;
      default: break;
    }
  }
}
