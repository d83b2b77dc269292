/*
 * Writes the help text of a magic record into a window as a run of pushes, so the order of calls
 * is the order of the lines. DescribeMagic branches on the record's kind: the name, then for kinds
 * 1 to 5 an indented block of figures, then the costs, attribute, requirements and description
 * shared by all kinds. The records are cast down by kind number without a check, so GetKind must
 * agree with the real class. SummonLevel is also what the summoning cast uses, which keeps the
 * announced level and the creature's level equal.
 */
#include "game/world/MagicText.h"

#include <cmath>
#include <cstdint>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/DisorderEntry.h"
#include "game/world/LearnedListings.h"
#include "game/world/WorldNumbers.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

namespace {

// Indices for CScenario::Term. The names of the kinds lie in a row from kTermKindFirst, so kind 1
// reads term 43 and kind 5 reads 47, the same term as kTermSummon.
enum MagicTerms {
  kTermSkill = 3, kTermLevel = 9, kTermLife = 12, kTermMagic = 13, kTermMagicPower = 16, kTermAttributeName = 19,
  kTermCondition = 20, kTermRangeMin = 37, kTermRangeMax = 38, kTermKind = 42, kTermKindFirst = 43,
  kTermSummon = 47, kTermAngle = 48, kTermTarget = 49, kTermRecovery = 51, kTermRangeFactor = 52, kTermLifetime = 54
};

std::uint32_t Text() { return CScenario::GetTextColor(); }
std::uint32_t Pick(bool lacking) { return lacking ? CScenario::GetColorLacking() : CScenario::GetColorEnough(); }
const char* Term(int n) { return CScenario::Term(n); }

void Push(CMessageWindow* window, const char* text) { window->PushString(text, Text(), 0); }

// The alignment is switched for the name line alone and put back, since later pushes rely on 0.
void PushHead(CMessageWindow* window, const CMagicData& magic) {
  window->SetAlign(1);
  Push(window, FormatText("%s\n", magic.GetName().GetText()));
  window->SetAlign(0);
}

// Power, ranges and range factor of the attack and support kinds.
void PushReach(CMessageWindow* window, const MagicReach& reach, bool support, const CChara* chara, float power) {
  // Both figures are percentages of power. With power 50, a range factor of 10 adds 5.0 to the
  // maximum range and a power rate of 120 gives 60.0.
  const double e = static_cast<double>(reach.rangeFactor) * power / 100.0;
  const double a = static_cast<double>(reach.powerRate) * power / 100.0;
  const double maxRange = static_cast<double>(reach.maxRange);
  if (chara) {
    Push(window, FormatText("%s: %.1f (%.1f*%d%%)\n", Term(support ? kTermRecovery : kTermMagicPower), a,
                            static_cast<double>(power), static_cast<int>(reach.powerRate)));
    Push(window, FormatText("%s: %.1f\n", Term(kTermRangeMin), static_cast<double>(reach.minRange)));
    // The plus flag makes the format print the sign itself: 8.0 with 5.0 added reads "13.0
    // (8.0+5.0)", and a negative share shows its minus.
    Push(window, FormatText("%s: %.1f (%.1f%+.1f)\n", Term(kTermRangeMax), maxRange + e, maxRange, e));
    Push(window, FormatText("%s: %d%%\n", Term(kTermRangeFactor), static_cast<int>(reach.rangeFactor)));
  } else {
    Push(window, FormatText("%s: %.1f\n", Term(kTermMagicPower), a));
    Push(window, FormatText("%s: %.1f\n", Term(kTermRangeMin), static_cast<double>(reach.minRange)));
    Push(window, FormatText("%s: %.1f\n", Term(kTermRangeMax), maxRange + e));
  }
}

// A template because the area attack and area support records are different classes that merely
// share these member names.
template <class Area>
void PushArea(CMessageWindow* window, const Area& magic, bool support) {
  Push(window, FormatText("%s: %d°\n", Term(kTermAngle), static_cast<int>(magic.m_Angle)));
  const char* who = magic.m_TargetEveryone ? "全員" : support ? "味方" : "敵";
  Push(window, FormatText("%s: %s\n", Term(kTermTarget), who));
}

// The absorption of a single-target attack: special kind 1 moves life and
// kind 2 the magic gauge, as the cast does.
void PushSpecial(CMessageWindow* window, const CSingleAttackMagicData& magic) {
  const int kind = magic.m_SpecialKind;
  if (kind != 1 && kind != 2) return;
  Push(window, FormatText("%s吸収: %.1f%%\n", Term(kind == 1 ? kTermLife : kTermMagic),
                          static_cast<double>(magic.m_SpecialRate)));
}

void PushSummon(CMessageWindow* window, const CSummonMagicData& magic, const CChara* chara, int level) {
  // The creature reference may have no target; a dash stands in for the name then, and CastSummon
  // declines to cast such a record.
  const char* name = magic.m_Chara.GetTarget() ? magic.m_Chara.GetTarget()->GetName().GetText() : "-";
  Push(window, FormatText("%s: %s\n", Term(kTermSummon), name));
  const int summonLevel = SummonLevel(magic.m_LevelRate, level);
  if (chara) {
    Push(window, FormatText("%s: %d (%d*%d%%)\n", Term(kTermLevel), summonLevel, level,
                            static_cast<int>(magic.m_LevelRate)));
  } else {
    Push(window, FormatText("%s: %d\n", Term(kTermLevel), summonLevel));
  }
  // Shown in the record's own seconds; CastSummon converts them to frames, 30 to the second.
  Push(window, FormatText("%s: %d[秒]\n", Term(kTermLifetime), static_cast<int>(magic.m_Lifetime)));
}

// Without a character only the attribute and the description are written. Costs of zero get no
// line.
void PushCommon(CMessageWindow* window, const CMagicData& magic, const CChara* chara) {
  if (chara) {
    if (magic.m_LifeCost) {
      // A gauge that exactly equals the cost is enough: life 10 against cost 10 leaves 0, which is
      // not below zero.
      window->PushString(FormatText("消費%s: %d\n", Term(kTermLife), static_cast<int>(magic.m_LifeCost)),
                         Pick(chara->GetStatus(kLife) - magic.m_LifeCost < 0), 0);
    }
    if (magic.m_MagicCost) {
      window->PushString(FormatText("消費%s: %d\n", Term(kTermMagic), static_cast<int>(magic.m_MagicCost)),
                         Pick(chara->GetStatus(kMagic) - magic.m_MagicCost < 0), 0);
    }
  }
  Push(window, FormatText("%s: ", Term(kTermAttributeName)));
  const auto* attribute = static_cast<const CAttributeData*>(magic.m_Attribute.GetTarget());
  // The name comes from the reference and the colour from its target, so an unresolved attribute
  // still prints, in the plain text colour.
  window->PushString(magic.m_Attribute.GetName(), attribute ? attribute->m_Color : Text(), 0);
  if (chara) {
    // The result is a set of bits: 1 when the level falls short, 2 when the skills do. Each line
    // is coloured by its own bit.
    const int r = chara->CheckRequirement(magic.m_RequiredLevel, magic.m_SkillRequirements.Head());
    window->PushString(FormatText("\n必要%s: %d\n", Term(kTermLevel), static_cast<int>(magic.m_RequiredLevel)),
                       Pick(r & 1), 0);
    window->PushString(FormatText("必要%s: ", Term(kTermSkill)), Pick(r & 2), 0);
    PushSkillRequirements(window, magic.m_SkillRequirements.Head(), chara->GetSkills());
  }
  if (magic.m_Description.GetText()[0]) {
    Push(window, "\n\n");
    Push(window, magic.m_Description.GetText());
  }
}

}  // namespace

// Computed in double so that the product cannot overflow an int. A rate of 50 at level 7 gives
// 3.5, which becomes 4.
int SummonLevel(int levelRate, int level) {
  const double v = static_cast<double>(levelRate) * level / 100.0;
  return SaturateToInt(v >= 0 ? v + 0.5 : v - 0.5);
}

void DescribeMagic(CMessageWindow* window, const CMagicData& magic, const CChara* chara, int level, float power) {
  const int kind = magic.GetKind();
  if (kind >= 1 && kind <= 5) {
    PushHead(window, magic);
    Push(window, FormatText("%s: %s\n", Term(kTermKind), Term(kTermKindFirst + kind - 1)));
    window->SetIndent(2);
    if (kind <= 4) {
      const bool support = kind == 3 || kind == 4;
      // Attack and support records keep their reach in separate base classes, so the cast must
      // follow the kind; the ailment list below needs the same split.
      const MagicReach& reach = support ? static_cast<const CSupportMagicData&>(magic).m_Reach
                                        : static_cast<const CAttackMagicData&>(magic).m_Reach;
      PushReach(window, reach, support, chara, power);
      if (kind == 1) PushArea(window, static_cast<const CAreaAttackMagicData&>(magic), false);
      if (kind == 3) PushArea(window, static_cast<const CAreaSupportMagicData&>(magic), true);
      if (kind == 2) PushSpecial(window, static_cast<const CSingleAttackMagicData&>(magic));
      const CDisorderChance* ailments = support ? static_cast<const CSupportMagicData&>(magic).m_Ailments.Head()
                                                : static_cast<const CAttackMagicData&>(magic).m_Ailments.Head();
      // An empty list has a null head, and then the heading is left out too.
      if (ailments) {
        Push(window, FormatText("%s効果: ", Term(kTermCondition)));
        PushDisorderChances(ailments, window);
        Push(window, "\n");
      }
    } else {
      PushSummon(window, static_cast<const CSummonMagicData&>(magic), chara, level);
    }
    window->SetIndent(0);
  } else {
    // A kind outside 1 to 5 has no known layout, so only the name and the common part appear.
    PushHead(window, magic);
  }
  PushCommon(window, magic, chara);
}
