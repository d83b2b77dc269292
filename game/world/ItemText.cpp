/*
 * Writes an item's help text piece by piece, so the order of the calls is the layout. DescribeItem
 * picks a routine by kind; it writes the kind line, the kind's own values at indent 2, and then,
 * back at indent 0, the block shared by all kinds: weight, categories, requirements and
 * description. Books and magic tools append the text of the magic or skill they refer to. Colours
 * and slot marks come from the character passed along.
 */
#include "game/world/ItemText.h"

#include <cstdint>

#include "foundation/core/Format.h"
#include "foundation/core/LinkNode.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/DisorderEntry.h"
#include "game/world/LearnedListings.h"
#include "game/world/MagicText.h"
#include "game/world/WorldNumbers.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

namespace {

std::uint32_t Text() { return CScenario::GetTextColor(); }
// Any non-zero argument counts as lacking, so a masked bit such as r & 2 can be passed directly.
std::uint32_t Pick(bool lacking) { return lacking ? CScenario::GetColorLacking() : CScenario::GetColorEnough(); }
void Push(CMessageWindow* window, const char* text) { window->PushString(text, Text(), 0); }

// An unset reference is written as "-", which keeps the line's shape and avoids reading a null
// target.
const char* TargetName(const CIdRef& ref) { return ref.GetTarget() ? ref.GetTarget()->GetName().GetText() : "-"; }

void PushKindLine(CMessageWindow* window, const char* word) {
  Push(window, FormatText("%s: %s\n", CScenario::GetTermItemKind(), word));
}

// The pieces start with their line break instead of ending with one, so the block leaves the last
// line open. Callers that append more text push two breaks first.
void PushBase(CMessageWindow* window, const CItemData& item, CChara& chara) {
  // A bit mask: bit 1 colours the level line and bit 2 the skill heading, so a result of 3 marks
  // both as lacking.
  const int r = chara.CheckRequirement(item.m_RequiredLevel, item.m_SkillRequirements.Head());
  Push(window, FormatText("%s: %d", CScenario::GetTermWeight(), static_cast<int>(item.m_Weight)));
  Push(window, FormatText("\n%s: ", CScenario::GetTermItemCategory()));
  CLinkNode::WriteTargetNames(item.m_Categories.Head(), window, *g_Scenario, ", ");
  window->PushString(FormatText("\n必要%s: %d", CScenario::GetTermLevel(), static_cast<int>(item.m_RequiredLevel)),
                     Pick(r & 1), 0);
  window->PushString(FormatText("\n必要%s: ", CScenario::GetTermSkill()), Pick(r & 2), 0);
  PushSkillRequirements(window, item.m_SkillRequirements.Head(), chara.GetSkills());
  // The blank line belongs to the description, so an item without one ends right after its
  // requirements.
  if (item.m_Description.GetText()[0]) {
    Push(window, "\n\n");
    Push(window, item.m_Description.GetText());
  }
}

void PushEquipLine(CMessageWindow* window, const CEquipItemData& item, CChara& chara) {
  // The mode sets both the check and the separator: slots A and B read "A, B" when one of them is
  // enough and "A+B" when the item takes both.
  const bool anyOne = item.m_SlotMode != 0;
  const bool lacking = chara.CheckEquipSlots(anyOne, item.m_Slots.Head()) != 0;
  window->PushString(FormatText("%s: ", CScenario::GetTermEquipSlot()), Pick(lacking), 0);
  WriteSlotNames(window, item.m_Slots.Head(), anyOne ? ", " : "+", chara.GetSlots());
  Push(window, "\n");
}

const char* GainOrLoss(float v) { return v < 0 ? "減少" : "増加"; }

// One modifier's text; nothing for the types a kind does not write.
template <class Modifier>
const char* WeaponOrArmorText(const Modifier& m, bool armor) {
  const double v = m.m_Value;
  const char* target = TargetName(m.m_Ref);
  const char* life = CScenario::GetTermLifeGauge();
  const char* gauge = CScenario::GetTermMagicGauge();
  // Types 0 to 3 read the same for both kinds. From 4 on one number has two meanings: 6 is damage
  // reflection on armor but life absorption on a weapon. A new type needs a text for each.
  switch (m.m_Type) {
    case 0: return FormatText("%s最大値補正(%.1f)", life, v);
    case 1: return FormatText("%s最大値補正(%.1f)", gauge, v);
    // Regeneration is applied as value / 30 per frame, so at 30 frames a second the stored value
    // is already the amount per second and is shown unscaled. A loss such as -1.5 gets the word
    // for decrease and keeps its minus sign.
    case 2: return FormatText("%s徐々に%s(%.1f/秒)", life, GainOrLoss(m.m_Value), v);
    case 3: return FormatText("%s徐々に%s(%.1f/秒)", gauge, GainOrLoss(m.m_Value), v);
    case 4:
      // Both format strings are fed by the same arguments, so their placeholders must stay the
      // same in type and order.
      return FormatText(armor ? "%s耐性(%s:%.1f)" : "%sダメージ(%s:%.1f)", CScenario::GetTermMagic(), target, v);
    case 5:
      return FormatText(armor ? "%s阻止(%s:%.1f%%)" : "%s効果(%s:%.1f%%)", CScenario::GetTermCondition(), target, v);
    case 6: return armor ? FormatText("ダメージ反射(%.1f%%)", v) : FormatText("%s吸収(%.1f%%)", life, v);
    case 7:
      // Shown as a whole number because the capacity bonus itself rounds each value half away from
      // zero: 2.5 counts as 3 and -2.5 as -3.
      return armor ? FormatText("%s補正(%d)", CScenario::GetTermWeight(), RoundHalfAway(m.m_Value))
                   : FormatText("%s吸収(%.1f%%)", gauge, v);
    case 8: return armor ? FormatText("%s補正(%.1f)", CScenario::GetTermSpeed(), v) : FormatText("跳ね飛ばし(%.1f%%)", v);
    default: return "";
  }
}

const char* ModifierText(const CWeaponModifier& m) { return WeaponOrArmorText(m, false); }
const char* ModifierText(const CArmorModifier& m) { return WeaponOrArmorText(m, true); }
// This kind numbers its types differently: 0, 1 and 2 here carry the texts of a weapon's 4, 5 and
// 8, so the shared function above cannot serve it.
const char* ModifierText(const CAccessoryModifier& m) {
  const double v = m.m_Value;
  switch (m.m_Type) {
    case 0: return FormatText("%sダメージ(%s:%.1f)", CScenario::GetTermMagic(), TargetName(m.m_Ref), v);
    case 1: return FormatText("%s効果(%s:%.1f%%)", CScenario::GetTermCondition(), TargetName(m.m_Ref), v);
    case 2: return FormatText("跳ね飛ばし(%.1f%%)", v);
    default: return "";
  }
}

// "modifiers: a, b, c\n" at indent 2, only when the list is not empty. A
// type with nothing to write still takes its separator.
template <class Modifier>
void PushModifiers(CMessageWindow* window, const Modifier* head) {
  if (!head) return;
  // A ranged weapon arrives here at indent 4; setting 2 again lines the list up with the other
  // values.
  window->SetIndent(2);
  Push(window, FormatText("%s: ", CScenario::GetTermModifiers()));
  for (const Modifier* m = head; m; m = m->Next()) {
    if (m != head) Push(window, ", ");
    Push(window, ModifierText(*m));
  }
  Push(window, "\n");
}

void DescribeWeapon(CMessageWindow* window, const CWeaponData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermWeapon());
  window->SetIndent(2);
  PushEquipLine(window, item, chara);
  // The plus flag writes the sign of a gain too, 5 as +5, so the value reads as a change; hit rate
  // and critical below are plain percentages.
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermAttack(), static_cast<int>(item.m_Attack)));
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermMagicPower(), static_cast<int>(item.m_MagicPower)));
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermGaugeCapacity(), static_cast<int>(item.m_GaugeCapacity)));
  Push(window, FormatText("%s: %d%%\n", CScenario::GetTermHitRate(), static_cast<int>(item.m_HitRate)));
  Push(window, FormatText("%s: %d%%\n", CScenario::GetTermCritical(), static_cast<int>(item.m_Critical)));
  // Only a ranged weapon has range and ammunition lines, set one level deeper under their heading.
  if (item.m_Projectile) {
    Push(window, FormatText("%s\n", CScenario::GetTermRangedWeapon()));
    window->SetIndent(4);
    Push(window, FormatText("%s: %d\n", CScenario::GetTermMinRange(), static_cast<int>(item.m_MinRange)));
    Push(window, FormatText("%s: %d\n", CScenario::GetTermMaxRange(), static_cast<int>(item.m_MaxRange)));
    Push(window, FormatText("%s: %s\n", CScenario::GetTermUsedCategory(), TargetName(item.m_AmmoCategory)));
  }
  PushModifiers(window, item.m_Modifiers.Head());
  window->SetIndent(0);
  PushBase(window, item, chara);
}

// Follows the order of DescribeWeapon; the modifier type alone selects the armor wording inside
// PushModifiers.
void DescribeArmor(CMessageWindow* window, const CArmorData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermArmor());
  window->SetIndent(2);
  PushEquipLine(window, item, chara);
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermDefense(), static_cast<int>(item.m_Defense)));
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermMagicDefense(), static_cast<int>(item.m_MagicDefense)));
  Push(window, FormatText("%s: %+d\n", CScenario::GetTermGaugeCapacity(), static_cast<int>(item.m_GaugeCapacity)));
  PushModifiers(window, item.m_Modifiers.Head());
  window->SetIndent(0);
  PushBase(window, item, chara);
}

// No slot line is written, since this kind is attached rather than worn.
void DescribeAccessory(CMessageWindow* window, const CAccessoryData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermAccessory());
  window->SetIndent(2);
  Push(window, FormatText("%s補正: %+d\n", CScenario::GetTermAttack(), static_cast<int>(item.m_AttackBonus)));
  Push(window, FormatText("%s補正: %+d\n", CScenario::GetTermMaxRange(), static_cast<int>(item.m_RangeBonus)));
  PushModifiers(window, item.m_Modifiers.Head());
  window->SetIndent(0);
  PushBase(window, item, chara);
}

void DescribeConsumable(CMessageWindow* window, const CConsumableData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermConsumable());
  window->SetIndent(2);
  // A recovery of 0 leaves no line at all, while a negative one is written with its minus sign.
  if (item.m_LifeRecovery) {
    Push(window, FormatText("%s回復: %+d\n", CScenario::GetTermLifeGauge(), static_cast<int>(item.m_LifeRecovery)));
  }
  if (item.m_MagicRecovery) {
    Push(window, FormatText("%s回復: %+d\n", CScenario::GetTermMagicGauge(), static_cast<int>(item.m_MagicRecovery)));
  }
  if (item.m_Revive) Push(window, FormatText("%sを回復\n", CScenario::GetTermKnockedOut()));
  // Without this test an item with no ailments would show an empty heading.
  if (item.m_Ailments.Head()) {
    Push(window, FormatText("%s効果: ", CScenario::GetTermCondition()));
    PushDisorderChances(item.m_Ailments.Head(), window);
    Push(window, "\n");
  }
  window->SetIndent(0);
  PushBase(window, item, chara);
}

void DescribeMagicBook(CMessageWindow* window, const CMagicBookData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermMagicBook());
  window->SetIndent(2);
  Push(window, FormatText("%s: %s\n", CScenario::GetTermMagic(), TargetName(item.m_Magic)));
  window->SetIndent(0);
  PushBase(window, item, chara);
  // A book without a magic shows "-" above and stops here. Otherwise the magic is described with
  // the reader's own level and magic power.
  if (const auto* magic = static_cast<const CMagicData*>(item.m_Magic.GetTarget())) {
    Push(window, "\n\n");
    DescribeMagic(window, *magic, &chara, chara.GetLevel(), chara.GetStatus(kMagicPower));
  }
}

void DescribeSkillBook(CMessageWindow* window, const CSkillBookData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermSkillBook());
  window->SetIndent(2);
  Push(window, FormatText("%s: %s(%d)\n", CScenario::GetTermSkill(), TargetName(item.m_Skill),
                          static_cast<int>(item.m_Level)));
  window->SetIndent(0);
  PushBase(window, item, chara);
  if (const auto* skill = static_cast<const CSkillData*>(item.m_Skill.GetTarget())) {
    Push(window, "\n\n");
    // The rank described is the one the book teaches, not the one the character may already have.
    DescribeSkill(window, *skill, item.m_Level, chara);
  }
}

void DescribeMagicTool(CMessageWindow* window, const CMagicToolData& item, CChara& chara) {
  PushKindLine(window, CScenario::GetTermMagicTool());
  window->SetIndent(2);
  Push(window, FormatText("%s: %s\n", CScenario::GetTermMagic(), TargetName(item.m_Magic)));
  window->SetIndent(0);
  PushBase(window, item, chara);
  if (const auto* magic = static_cast<const CMagicData*>(item.m_Magic.GetTarget())) {
    Push(window, "\n\n");
    // Unlike a book, a tool brings its own level and power and passes no character. UseMagicTool
    // casts with the same two values, so the text agrees with the cast.
    DescribeMagic(window, *magic, nullptr, item.m_Level, static_cast<float>(item.m_Power));
  }
}

}  // namespace

void DescribeItem(CMessageWindow* window, const CItemData& item, CChara& chara) {
  // The casts are unchecked, so each number must match the record's class. A kind without a case
  // gets only the shared block.
  switch (item.GetKind()) {
    case 1: DescribeWeapon(window, static_cast<const CWeaponData&>(item), chara); break;
    case 2: DescribeArmor(window, static_cast<const CArmorData&>(item), chara); break;
    case 3: DescribeAccessory(window, static_cast<const CAccessoryData&>(item), chara); break;
    case 4: DescribeConsumable(window, static_cast<const CConsumableData&>(item), chara); break;
    case 5: DescribeMagicBook(window, static_cast<const CMagicBookData&>(item), chara); break;
    case 6: DescribeSkillBook(window, static_cast<const CSkillBookData&>(item), chara); break;
    case 7: DescribeMagicTool(window, static_cast<const CMagicToolData&>(item), chara); break;
    default: PushBase(window, item, chara); break;
  }
}
