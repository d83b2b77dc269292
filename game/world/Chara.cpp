/*
 * Builds a character from its template and keeps its status, skills, magic and ailments
 * consistent. Construction fills the lists first, then derives the status from them, then fills
 * the gauges. RecalcStatus is the centre: it starts again from the growth curves and lays fixes,
 * equipment and ailments over them, so code that changes one of these inputs must call it or set
 * the dirty flag. Skills and magic enter through the same requirement check, and their lists are
 * sorted after each new entry.
 */
#include "game/world/Chara.h"

#include <algorithm>
#include <cfloat>

#include "foundation/core/Random.h"
#include "game/world/CharaCommand.h"
#include "game/world/CharaHandles.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldHooks.h"
#include "game/world/DisorderEntry.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/LearnedEntries.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/SmallRecords.h"

CChara* g_ControlledChara = nullptr;

namespace {

// The eleven values FixStatus may set, by its index.
constexpr int kFixable[] = {kAction,     kLife,      kMagic,        kActionFix,      kLifeFix,  kMagicFix,
                            kAttackFix,  kDefenseFix, kMagicPowerFix, kMagicDefenseFix, kSpeedFix};

}  // namespace

// A null template stops after the level, which becomes 1, and leaves no bag, slots or learned
// entries.
CChara::CChara(CCharaData* data, int level)
    : CMapElement(-1, -1, 0, data ? data->GetFormHeight(0) : 0), data_(data), shortcuts_(new CShortcut[kShortcutCount]) {
  // Characters are what the map's cell lists hold.
  InstallWorldHooks();
  tableSlot_ = AddCharaToTable(this);
  m_Variant = 0;
  m_EffectBits = data && data->m_Translucent ? 16u : 0u;
  if (data) name_ = alias_ = data->GetName();
  level_ = std::clamp(level, 1, GetMaxLevel());
  if (!data) return;
  status_[kExperience] = SaturateToFloat(data->m_Growth[kCurveExperience].ValueAt(level_, GetMaxLevel()));
  bag_ = new CItemBag(alias_.GetText(), data->m_BagCapacity, false);
  // Skills come before magic because a spell's requirements may name skills granted here. Force
  // lets a grant start above level 1, but requirements still apply, so the order of the grants
  // matters when one skill needs another.
  for (CSkillGrant* g = data->m_Skills.Head(); g; g = g->Next()) {
    auto* skill = static_cast<CSkillData*>(g->Ref().GetTarget());
    if (skill && g->m_CharaLevel <= level_) GainSkill(skill, g->m_SkillLevel, true);
  }
  for (CMagicGrant* g = data->m_Magic.Head(); g; g = g->Next()) {
    auto* magic = static_cast<CMagicData*>(g->Ref().GetTarget());
    if (magic && g->m_CharaLevel <= level_) GainMagic(magic);
  }
  CreateSlots();
  GiveStartingItems();
  RecalcStatus();
  // Must follow RecalcStatus, which works out the maxima; until then the current gauges are 0.
  FillGauges();
}

CChara::~CChara() {
  // Off every cell and out of every list first: ClearMapCharas may be
  // walking a list that still names it.
  ForgetMapChara(this);
  ForgetOthers();
  delete commands_;
  DeleteLists();
  delete bag_;
  delete[] shortcuts_;
  // The slot goes last, so the handle stays taken while the members are torn down.
  RemoveCharaFromTable(tableSlot_);
}

void CChara::ForgetOthers() {
  if (summoner && summoner->summoned == this) summoner->summoned = nullptr;
  if (summoned && summoned->summoner == this) summoned->summoner = nullptr;
  // A target is a one-way pointer, so whoever aims at this character can only be found by going
  // through the live ones.
  ForEachLiveChara([this](CChara* other) {
    if (other->target == this) other->target = nullptr;
    if (other->summoned == this) other->summoned = nullptr;
    if (other->summoner == this) other->summoner = nullptr;
  });
  if (g_ControlledChara == this) g_ControlledChara = nullptr;
}

void CChara::DeleteLists() {
  delete disorders_;
  delete magic_;
  delete slots_;
  delete skills_;
  disorders_ = nullptr;
  magic_ = nullptr;
  slots_ = nullptr;
  skills_ = nullptr;
  selectedSlot_ = nullptr;
}

// The copy has no template, so RecalcStatus does nothing on it and its level limit is 1. It takes
// a table slot of its own.
CListNode* CChara::Clone() const {
  auto* copy = new CChara(nullptr, 1);
  copy->m_X = m_X;
  copy->m_Y = m_Y;
  copy->m_Gap = m_Gap;
  copy->m_Thickness = m_Thickness;
  copy->m_Variant = m_Variant;
  copy->m_EffectBits = m_EffectBits;
  copy->name_ = "";
  copy->alias_ = "";
  return copy;
}

std::uint32_t CChara::GetHandle() const { return HandleOfSlot(tableSlot_); }

// Needs a template. Links without a record are skipped and take no number, so positions run 0, 1,
// 2 without gaps.
void CChara::CreateSlots() {
  CListNode* head = nullptr;
  int n = 0;
  for (CLinkNode* link = data_->m_EquipSlots.Head(); link; link = link->GetNextLink()) {
    auto* record = static_cast<CEquipSlotData*>(link->Ref().GetTarget());
    if (record) head = CListNode::Append(head, new CEquipSlot(record, n++));
  }
  slots_ = static_cast<CEquipSlot*>(head);
}

void CChara::FillGauges() {
  status_[kAction] = status_[kActionMax];
  status_[kLife] = status_[kLifeMax];
  status_[kMagic] = status_[kMagicMax];
}

void CChara::SetName(const char* name, const char* alias) {
  name_ = name;
  alias_ = (alias && *alias) ? alias : name;
  if (bag_) bag_->SetName(alias_.GetText());
}

int CChara::GetMaxLevel() const { return data_ ? std::max(1, static_cast<int>(data_->m_LevelLimit)) : 1; }

float CChara::GetStatus(int index) const { return index >= 0 && index < kStatusCount ? status_[index] : 0.0f; }

// A current gauge set above its maximum is cut back by the recalculation. A raised life fix lifts
// the maximum but leaves current life as it was.
void CChara::FixStatus(int index, float value) {
  if (index < 0 || index > 10) return;
  status_[kFixable[index]] = value;
  RecalcStatus();
}

int CChara::GetStatusEx(int index) const {
  if (index == 0) return killCount_;
  if (index == 1) return knockOutCount_;
  return 0;
}

// Safe to repeat, since each effective value is assigned from its curve before anything is added.
// With a base of 100 and a fix of 20 the value restarts at 120 every time, whatever equipment made
// of it before.
void CChara::RecalcStatus() {
  if (!data_) return;
  const int limit = GetMaxLevel();
  auto curve = [&](int n) { return SaturateToFloat(data_->m_Growth[n].ValueAt(level_, limit)); };
  struct Row {
    int value, base, fix, curve;
  };
  static constexpr Row kRows[] = {
      {kActionMax, kActionBase, kActionFix, kCurveAction},
      {kLifeMax, kLifeBase, kLifeFix, kCurveLife},
      {kMagicMax, kMagicBase, kMagicFix, kCurveMagic},
      {kAttack, kAttackBase, kAttackFix, kCurveAttack},
      {kDefense, kDefenseBase, kDefenseFix, kCurveDefense},
      {kMagicPower, kMagicPowerBase, kMagicPowerFix, kCurveMagicPower},
      {kMagicDefense, kMagicDefenseBase, kMagicDefenseFix, kCurveMagicDefense},
      {kSpeed, kSpeedBase, kSpeedFix, kCurveSpeed},
  };
  for (const Row& r : kRows) {
    status_[r.base] = curve(r.curve);
    status_[r.value] = status_[r.base] + status_[r.fix];
  }
  status_[kHitRate] = status_[kHitRateBase] = curve(kCurveHitRate);
  status_[kMagicHitRate] = status_[kMagicHitRateBase] = curve(kCurveMagicHitRate);

  // Ranges, bag capacity and ailment flags go back to their defaults before equipment and ailments
  // are applied, so nothing from an earlier run lingers.
  minRange_ = maxRange_ = -1;
  if (bag_) bag_->SetCapacity(data_->m_BagCapacity);
  std::fill(std::begin(ailmentFlags_), std::end(ailmentFlags_), 0);
  CEquipSlot::ApplyItemBonuses(slots_, *this);
  CDisorderEntry::ApplyStatEffects(disorders_, *this);

  auto clamp = [this](int index, float lo, float hi) { status_[index] = std::clamp(status_[index], lo, hi); };
  // Each maximum is clamped before its gauge, as it is the gauge's upper bound: life 80 under a
  // maximum fallen to 60 becomes 60. A maximum that rises does not refill the gauge.
  clamp(kActionMax, 0.1f, FLT_MAX);
  clamp(kAction, 0.0f, status_[kActionMax]);
  clamp(kLifeMax, 0.1f, FLT_MAX);
  clamp(kLife, 0.0f, status_[kLifeMax]);
  clamp(kMagicMax, 0.0f, FLT_MAX);
  clamp(kMagic, 0.0f, status_[kMagicMax]);
  for (int index : {kAttack, kDefense, kMagicPower, kMagicDefense, kHitRate, kMagicHitRate}) clamp(index, 0.0f, FLT_MAX);
  clamp(kSpeed, 0.0f, 30.0f);
  stepFraction_ = 0.0f;
}

// The result is a pair of bits: level 3 where 5 is required gives 1, and a missing skill on top
// makes it 3. One failing skill settles the second bit, so the search stops there.
int CChara::CheckRequirement(int requiredLevel, const CSkillRequirement* requirements) const {
  int result = level_ < requiredLevel ? 1 : 0;
  for (const CSkillRequirement* r = requirements; r; r = r->Next()) {
    const auto* skill = static_cast<const CSkillData*>(r->Ref().GetTarget());
    if (skill && GetSkillLevel(skill) < r->m_Level) {
      result |= 2;
      break;
    }
  }
  return result;
}

int CChara::GetSkillLevel(const CSkillData* skill) const {
  const auto* entry = static_cast<CSkillEntry*>(CEntryRefNode::Find(skills_, skill));
  return skill && entry ? entry->GetLevel() : 0;
}

bool CChara::KnowsMagic(const CMagicData* magic) const {
  return magic && CEntryRefNode::Find(magic_, magic) != nullptr;
}

// Requirements are checked first, so even a skill already known can return 1 to 3. The level is
// then cut to the skill's maximum: asking for 9 where 5 is the limit means 5.
int CChara::GainSkill(CSkillData* skill, int level, bool force) {
  if (!skill) return 4;
  if (int r = CheckRequirement(skill->m_RequiredLevel, skill->m_Requirements.Head())) return r;
  level = std::clamp(level, 1, std::max(1, static_cast<int>(skill->m_MaxLevel)));
  if (auto* entry = static_cast<CSkillEntry*>(CEntryRefNode::Find(skills_, skill))) {
    if (entry->GetLevel() >= level) return 4;
    // Without force a skill rises one level at a time: from 2, asking for 3 passes and asking for
    // 4 returns 5.
    if (entry->GetLevel() < level - 1 && !force) return 5;
    entry->SetLevel(level);
    return 0;
  }
  if (level > 1 && !force) return 5;
  auto* entry = new CSkillEntry(skill);
  entry->SetLevel(level);
  CListNode* head = CListNode::Append(skills_, entry);
  // Sorting may change the head, so the member is set from the sorted list.
  CListNode::Sort(&head, nullptr);
  skills_ = static_cast<CSkillEntry*>(head);
  return 0;
}

int CChara::GainMagic(CMagicData* magic) {
  if (!magic) return 4;
  if (int r = CheckRequirement(magic->m_RequiredLevel, magic->m_SkillRequirements.Head())) return r;
  if (KnowsMagic(magic)) return 4;
  CListNode* head = CListNode::Append(magic_, new CMagicEntry(magic));
  CListNode::Sort(&head, nullptr);
  magic_ = static_cast<CMagicEntry*>(head);
  return 0;
}

// An ailment already present is only refreshed, with no immunity test or block roll. A knocked-out
// character takes none.
bool CChara::AddDisorder(CDisorderData* disorder) {
  if (!disorder || status_[kLife] <= 0.0f) return false;
  if (auto* entry = static_cast<CDisorderEntry*>(CEntryRefNode::Find(disorders_, disorder))) {
    entry->Refresh();
    return true;
  }
  bool tagged = false;
  if (data_) {
    for (CLinkNode* a = data_->m_Attributes.Head(); a && !tagged; a = a->GetNextLink()) {
      const CNamedNode* attribute = a->Ref().GetTarget();
      tagged = attribute && CLinkNode::FindByTarget(disorder->m_Tags.Head(), attribute);
    }
  }
  // Mode 0 makes characters with a matching attribute immune; any other mode makes everyone else
  // immune.
  const bool immune = disorder->m_TagMode != 0 ? !tagged : tagged;
  if (immune) return false;
  const float block = CEquipSlot::SumBlockChance(slots_, disorder);
  const float roll = RandFloat(100.0f);
  // A block chance of 30 stops a roll of 12 but not one of exactly 30.
  if (block > roll) return false;
  disorders_ = static_cast<CDisorderEntry*>(CListNode::Append(disorders_, new CDisorderEntry(disorder)));
  RecalcStatus();
  return true;
}

bool CChara::RemoveDisorder(CDisorderData* disorder) {
  if (!disorder || status_[kLife] <= 0.0f) return false;
  int index = 0;
  if (!CEntryRefNode::Find(disorders_, disorder, &index)) return false;
  disorders_ = static_cast<CDisorderEntry*>(CListNode::RemoveAt(disorders_, index));
  // The status keeps the ailment's effects until the recalculation this flag asks for, unlike
  // AddDisorder, which recalculates at once.
  dirty_ = 1;
  return true;
}

// Works at zero life too, unlike RemoveDisorder. The pointer is cleared before RecalcStatus, which
// reads the list.
void CChara::ClearDisorders() {
  delete disorders_;
  disorders_ = nullptr;
  RecalcStatus();
}
