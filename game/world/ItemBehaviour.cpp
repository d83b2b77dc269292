/*
 * Turns the data of one item into effects on the character who wears it. The item's kind selects
 * the record type, and the type numbers of its modifiers select what each value does. Bonuses and
 * regeneration are written straight into the character's statuses, ranges and bag, adding to what
 * is there, so the caller must start from base values before applying bonuses again. The
 * resistance, block and reflection queries change nothing and return a sum for the caller to
 * combine.
 */
#include "game/world/ItemBehaviour.h"

#include <cstdint>

#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/WorldNumbers.h"
#include "scenario/ItemData.h"

namespace {

// 1/30 as the single-precision constant of the per-frame rates.
constexpr float kPerFrame = 0.033333335f;
constexpr float kPercent = 0.01f;

void ApplyWeaponBonus(const CWeaponData& w, CChara& c) {
  c.Status(kAttack) += static_cast<float>(w.m_Attack);
  c.Status(kMagicPower) += static_cast<float>(w.m_MagicPower);
  c.Status(kActionMax) += static_cast<float>(w.m_GaugeCapacity);
  // The hit rate is scaled, not added to: a status of 80 with a weapon rate of 50 becomes 40, and
  // a second weapon scales that result again.
  c.Status(kHitRate) = c.Status(kHitRate) * static_cast<float>(w.m_HitRate) * kPercent;
  // Replaces the ranges instead of extending them, so with several projectile weapons the last one
  // applied decides.
  if (w.m_Projectile != 0) c.SetRanges(w.m_MinRange, w.m_MaxRange);
  for (const CWeaponModifier* m = w.m_Modifiers.Head(); m; m = m->Next()) {
    if (m->m_Type == 0) c.Status(kLifeMax) += m->m_Value;
    if (m->m_Type == 1) c.Status(kMagicMax) += m->m_Value;
  }
}

template <class Modifier>
int SumCapacityBonus(const Modifier* head) {
  std::int64_t sum = 0;
  for (const Modifier* m = head; m; m = m->Next()) {
    // Each value is rounded before it is summed, as ApplyArmorBonus does, so the total agrees with
    // what wearing the armor adds: 1.4 and 1.4 give 2, not the 3 of a rounded 2.8.
    if (m->m_Type == 7) sum += RoundHalfAway(m->m_Value);
  }
  return ClampToInt(sum);
}

void ApplyArmorBonus(const CArmorData& a, CChara& c) {
  c.Status(kDefense) += static_cast<float>(a.m_Defense);
  c.Status(kMagicDefense) += static_cast<float>(a.m_MagicDefense);
  c.Status(kActionMax) += static_cast<float>(a.m_GaugeCapacity);
  for (const CArmorModifier* m = a.m_Modifiers.Head(); m; m = m->Next()) {
    switch (m->m_Type) {
      case 0: c.Status(kLifeMax) += m->m_Value; break;
      case 1: c.Status(kMagicMax) += m->m_Value; break;
      case 7: {
        CItemBag* bag = c.GetBag();
        // Builds on the current capacity, so several armors add up. The 64-bit sum stops at the
        // int limits instead of overflowing.
        if (bag) bag->SetCapacity(ClampToInt(static_cast<std::int64_t>(bag->GetCapacity()) + RoundHalfAway(m->m_Value)));
        break;
      }
      case 8: c.Status(kSpeed) += m->m_Value; break;
      default: break;
    }
  }
}

void ApplyAmmunitionBonus(const CAccessoryData& a, CChara& c) {
  c.Status(kAttack) += static_cast<float>(a.m_AttackBonus);
  // Only the far end moves; the minimum range is passed back unchanged.
  c.SetRanges(c.GetMinRange(), ClampToInt(static_cast<std::int64_t>(c.GetMaxRange()) + a.m_RangeBonus));
  // The ammunition's own modifiers act only in the attack.
}

template <class Modifier>
void ApplyRegeneration(const Modifier* head, CChara& c) {
  for (const Modifier* m = head; m; m = m->Next()) {
    // A value of 3 adds about 0.1 per call, so 30 calls restore 3. No upper limit is applied here,
    // so the sum may pass the maximum until the caller limits it.
    if (m->m_Type == 2) c.Status(kLife) += m->m_Value * kPerFrame;
    if (m->m_Type == 3) c.Status(kMagic) += m->m_Value * kPerFrame;
  }
}

// The armor's modifiers of the type, summed; with a target, only those
// whose resolved reference is it.
float SumArmor(const CItemData& item, int type, const CNamedNode* target, bool anyTarget) {
  if (item.GetKind() != CArmorData::kKind) return 0.0f;
  float sum = 0.0f;
  for (const CArmorModifier* m = static_cast<const CArmorData&>(item).m_Modifiers.Head(); m; m = m->Next()) {
    if (m->m_Type != type) continue;
    // A null target matches nothing; without that test it would equal every reference that failed
    // to resolve.
    if (!anyTarget && (!target || m->m_Ref.GetTarget() != target)) continue;
    sum += m->m_Value;
  }
  return sum;
}

}  // namespace

void ApplyItemBonus(const CItemData& item, CChara& chara) {
  switch (item.GetKind()) {
    case CWeaponData::kKind: ApplyWeaponBonus(static_cast<const CWeaponData&>(item), chara); break;
    case CArmorData::kKind: ApplyArmorBonus(static_cast<const CArmorData&>(item), chara); break;
    case CAccessoryData::kKind: ApplyAmmunitionBonus(static_cast<const CAccessoryData&>(item), chara); break;
    default: break;
  }
}

void ApplyItemRegeneration(const CItemData& item, CChara& chara) {
  if (item.GetKind() == CWeaponData::kKind) {
    // The casts rely on the kind tested just before. Ammunition matches neither branch and so
    // regenerates nothing.
    ApplyRegeneration(static_cast<const CWeaponData&>(item).m_Modifiers.Head(), chara);
  } else if (item.GetKind() == CArmorData::kKind) {
    ApplyRegeneration(static_cast<const CArmorData&>(item).m_Modifiers.Head(), chara);
  }
}

float GetItemResistance(const CItemData& item, const CNamedNode* attribute) {
  return SumArmor(item, 4, attribute, false);
}

float GetItemBlockChance(const CItemData& item, const CNamedNode* disorder) {
  return SumArmor(item, 5, disorder, false);
}

// Reflection depends on no attribute or disorder, so the modifiers' references are ignored.
float GetItemReflection(const CItemData& item) { return SumArmor(item, 6, nullptr, true); }

int GetItemCapacityBonus(const CItemData& item) {
  if (item.GetKind() != CArmorData::kKind) return 0;
  return SumCapacityBonus(static_cast<const CArmorData&>(item).m_Modifiers.Head());
}
