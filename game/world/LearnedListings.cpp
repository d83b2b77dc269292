/*
 * Writes what a character has learned, or still lacks, as coloured text into a message window that
 * the caller has set up. Pick turns each check into one of two colours, so a line shows at once
 * whether its condition is met. DescribeSkill hands its requirement list on to
 * PushSkillRequirements, while WriteSlotNames uses the marks on the character's slots as scratch
 * memory. The two PushOptions walk the list from the entry they are called on, so they must be
 * called on the head to list everything.
 */
#include "game/world/LearnedListings.h"

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"
#include "game/world/LearnedEntries.h"
#include "scenario/Links.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

namespace {

std::uint32_t Pick(bool lacking) { return lacking ? CScenario::GetColorLacking() : CScenario::GetColorEnough(); }

}  // namespace

void PushSkillRequirements(CMessageWindow* window, const CSkillRequirement* head, CSkillEntry* learned) {
  // Set by the first name written, not by the first link: an unresolved link at the front leaves
  // no stray comma.
  bool written = false;
  for (const CSkillRequirement* r = head; r; r = r->Next()) {
    const auto* skill = static_cast<const CSkillData*>(r->Ref().GetTarget());
    if (!skill) continue;
    if (written) window->PushString(", ", CScenario::GetTextColor(), 0);
    const auto* entry = static_cast<const CSkillEntry*>(CEntryRefNode::Find(learned, skill));
    // A skill that was not learned counts as lacking, as does one learned too low: a requirement
    // of 3 fails at level 2 and is met at 3 or 4.
    const bool met = entry && entry->GetLevel() >= r->m_Level;
    window->PushString(FormatText("%s(%d)", skill->GetName().GetText(), static_cast<int>(r->m_Level)), Pick(!met), 0);
    written = true;
  }
  if (!written) window->PushString("-", CScenario::GetColorEnough(), 0);
}

void DescribeSkill(CMessageWindow* window, const CSkillData& skill, int level, const CChara& chara) {
  const auto* entry = static_cast<const CSkillEntry*>(CEntryRefNode::Find(chara.GetSkills(), &skill));
  // Level 1 can be reached from nothing; a higher one needs the level just below it. Level 3 is
  // shown as lacking until the skill is learned at 2.
  const bool reachable = level == 1 || (entry && entry->GetLevel() >= level - 1);
  // Bit 1 of the result colours the required level as lacking, bit 2 the label of the required
  // skills; the names behind that label are coloured one by one.
  const int r = chara.CheckRequirement(skill.m_RequiredLevel, skill.m_Requirements.Head());
  const std::uint32_t text = CScenario::GetTextColor();
  window->SetAlign(1);
  window->PushString(FormatText("%s\n", skill.GetName().GetText()), text, 0);
  window->SetAlign(0);
  window->PushString(FormatText("%s: %d/%d", CScenario::GetTermSkillRank(), level, static_cast<int>(skill.m_MaxLevel)),
                     Pick(!reachable), 0);
  window->PushString(FormatText("\n必要%s: %d", CScenario::GetTermLevel(), static_cast<int>(skill.m_RequiredLevel)),
                     Pick(r & 1), 0);
  window->PushString(FormatText("\n必要%s: ", CScenario::GetTermSkill()), Pick(r & 2), 0);
  PushSkillRequirements(window, skill.m_Requirements.Head(), chara.GetSkills());
  if (skill.m_Description.GetText()[0]) {
    window->PushString("\n\n", text, 0);
    window->PushString(skill.m_Description.GetText(), text, 0);
  }
}

void WriteSlotNames(CMessageWindow* window, const CEquipItemSlotLink* head, const char* separator, CEquipSlot* slots) {
  // Marks from an earlier listing would make free slots look taken.
  CEquipSlot::ClearMarks(slots);
  bool written = false;
  for (const CLinkNode* link = head; link; link = link->GetNextLink()) {
    const CNamedNode* record = link->Ref().GetTarget();
    if (!record) continue;
    if (written) window->PushString(separator, CScenario::GetTextColor(), 0);
    // The first slot of the record each time: a second link to the same
    // record finds it marked and shows that the character lacks a slot.
    CEquipSlot* slot = CEquipSlot::FindByRecord(slots, record);
    const bool free = slot && slot->marks == 0;
    if (free) slot->marks = 1;
    window->PushString(record->GetName().GetText(), Pick(!free), 0);
    written = true;
  }
  if (!written) window->PushString("-", CScenario::GetColorLacking(), 0);
}

int CMagicEntry::PushOptions(CMessageWindow* window, const CChara& chara) {
  int count = 0;
  for (CMagicEntry* e = this; e; e = e->Next(), ++count) {
    // The option comes before the record check, so an entry without a record still gets its row,
    // and row and entry numbers stay in step with the count.
    window->PushOption(0);
    const CMagicData* magic = e->GetMagic();
    if (!magic) continue;
    window->PushString(magic->GetName().GetText(), CScenario::GetTextColor(), 0);
    const int life = magic->m_LifeCost;
    const int gauge = magic->m_MagicCost;
    if (!life && !gauge) continue;
    // Paying down to exactly 0 is allowed: a cost of 10 is payable with 10 life left. Both costs
    // must be covered, as one colour serves the whole suffix.
    const bool payable = chara.GetStatus(kLife) - life >= 0 && chara.GetStatus(kMagic) - gauge >= 0;
    const char* suffix = life && gauge ? FormatText(" (%d%s, %d%s)", life, CScenario::GetTermLifeGauge(), gauge,
                                                    CScenario::GetTermMagicGauge())
                         : life     ? FormatText(" (%d%s)", life, CScenario::GetTermLifeGauge())
                                    : FormatText(" (%d%s)", gauge, CScenario::GetTermMagicGauge());
    window->PushString(suffix, Pick(!payable), 0);
  }
  return count;
}

int CSkillEntry::PushOptions(CMessageWindow* window) {
  int count = 0;
  for (CSkillEntry* e = this; e; e = e->Next(), ++count) {
    window->PushOption(0);
    const CSkillData* skill = e->GetSkill();
    if (!skill) continue;
    window->PushString(
        FormatText("%s(%d/%d)", skill->GetName().GetText(), e->GetLevel(), static_cast<int>(skill->m_MaxLevel)),
        CScenario::GetTextColor(), 0);
  }
  return count;
}
