/*
 * Gives character templates their default growth curves, bounds-checked access to forms and
 * frames, and link resolution. The frame and form getters rest on the two count methods, so an
 * index they accept lies within the list.
 */
#include "scenario/CharaData.h"

#include <algorithm>

namespace {

struct GrowthDefault {
  int min;
  int max;
};
constexpr GrowthDefault kGrowthDefaults[kGrowthCurveCount] = {
    {1000, 100000}, {30, 15}, {50, 500}, {10, 100}, {10, 100}, {10, 100}, {10, 100},
    {10, 100},      {5, 10},  {80, 120}, {80, 120}, {10, 1000}, {10, 1000},
};

}  // namespace

CCharaData::CCharaData() {
  for (int i = 0; i < kGrowthCurveCount; ++i) {
    m_Growth[i] = CGrowthParam(kGrowthDefaults[i].min, kGrowthDefaults[i].max, 1.5f);
  }
}

int CCharaForm::GetFrameCount(int slot) const {
  if (slot < 0 || slot >= kAnimationSlotCount) return 0;
  const CRecordList<CCharaAnimation>& frames = m_Slots[slot];
  // The smaller of stored word and real length counts: a word of 4 with three frames gives 3.
  return static_cast<int>(std::min<std::int64_t>(frames.Word(), frames.Length()));
}

CCharaAnimation* CCharaForm::GetFrame(int slot, int index) const {
  if (index < 0 || index >= GetFrameCount(slot)) return nullptr;
  return m_Slots[slot].At(index);
}

int CCharaData::GetFormCount() const {
  return static_cast<int>(std::min<std::int64_t>(m_Forms.Word(), m_Forms.Length()));
}

CCharaForm* CCharaData::GetForm(int index) const {
  if (GetFormCount() == 0) return nullptr;
  // A bad index falls back to the first form, whereas GetFormHeight answers 0 for it.
  if (index < 0 || index >= GetFormCount()) index = 0;
  return m_Forms.At(index);
}

int CCharaData::GetFormHeight(int n) const {
  if (n < 0 || n >= GetFormCount()) return 0;
  const CCharaAnimation* frame = m_Forms.At(n)->GetFrame(0, 0);
  return frame ? frame->m_Height : 0;
}

void CCharaData::ResolveLinks() {
  // Walks onwards from this template, so call it on the head of the list to reach them all.
  for (CCharaData* chara = this; chara; chara = chara->Next()) {
    ResolveList(chara->m_Attributes);
    ResolveList(chara->m_EquipSlots);
    ResolveList(chara->m_Items);
    ResolveList(chara->m_Skills);
    ResolveList(chara->m_Magic);
    // Form rules hold category lists of their own, which need resolving too.
    for (CItemCategoryGroup* rule = chara->m_FormRules.Head(); rule; rule = rule->Next()) rule->ResolveLinks();
  }
}
