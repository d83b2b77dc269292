// Fighting in real time: the attack, the reception of a hit, knock-back,
// knock-out and the fall, experience with its level-ups, and money.
//
// The order of the random draws is part of the behaviour: saved games and
// seeded scenarios replay the same fights only when every roll comes in the
// same place.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "foundation/core/Random.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaCommand.h"
#include "game/world/CharaRef.h"
#include "game/world/Combat.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Effects.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemUse.h"
#include "game/world/LearnedEntries.h"
#include "game/world/MapCharas.h"
#include "game/world/PlaySettings.h"
#include "game/world/TargetSearch.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/SmallRecords.h"

namespace {

// Finds the top of a summon chain: if A summoned B and B summoned C, C leads to A. TakeHit uses it
// to credit experience to the summoner instead of the creature.
CChara* RootOf(CChara* c) {
  // A summon chain never loops in play; the bound keeps a crafted one finite.
  for (int i = 0; c->summoner && i < 1 << 16; ++i) c = c->summoner;
  return c;
}

// The percent of a hit by facing: from behind (both facing the same way),
// from the front, or from a side.
float FacingRate(int attackerDir, int targetDir) {
  // The mask turns any difference into 0 to 3, negative ones too: attacker 0 and target 3 give -3
  // & 3 = 1, a side hit. Without a scenario each facing counts 100 percent.
  const int k = (attackerDir - targetDir) & 3;
  const int number = k == 0 ? 4 : k == 2 ? 2 : 3;
  return static_cast<float>(g_Scenario ? g_Scenario->m_Numbers[number].value : 100);
}

// Only characters in the map list are searched; a target held by one outside it stays.
void ForgetAsTarget(CChara* chara) {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && e->GetChara()->target == chara) e->GetChara()->target = nullptr;
  }
}

}  // namespace

// Applies one hit and returns the life it took, negative when the attribute heals. A null
// attribute means a physical hit, measured against defence instead of magic defence. The order is
// attribute rates, defence, resistance, reflection, loss of life, experience, then loot and death.
// A character without life takes nothing and returns 0.
float CChara::TakeHit(float damage, const CNamedNode* attribute, CChara* attacker, bool reflectable) {
  if (status_[kLife] <= 0.0f) return 0.0f;
  target = nullptr;
  float d = damage;
  bool healed = false;
  if (attribute && data_) {
    const auto* rates = static_cast<const CAttributeData*>(attribute);
    // Rates of zero or more multiply up, and a negative one turns the hit into healing figured
    // from the original damage. With damage 40 and rates 50, -25 and -100, d goes to 20, then -10,
    // then -40: the strongest healing wins, and once healed the other rates no longer count.
    for (CLinkNode* a = data_->m_Attributes.Head(); a; a = a->GetNextLink()) {
      const CNamedNode* own = a->Ref().GetTarget();
      if (!own) continue;
      const auto* rate = static_cast<const CAttributeRate*>(CLinkNode::FindByTarget(rates->m_Rates.Head(), own));
      if (!rate) continue;
      if (rate->m_Rate < 0) {
        const float candidate = static_cast<float>(rate->m_Rate) * damage / 100.0f;
        if (!healed || candidate < d) d = candidate;
        healed = true;
      } else if (!healed) {
        d = d * static_cast<float>(rate->m_Rate) / 100.0f;
      }
    }
  }
  if (!healed) {
    // A zero hit must skip this block, since the defence formula divides by d.
    if (d != 0.0f) {
      const float defence = attribute ? status_[kMagicDefense] : status_[kDefense];
      // Defence weakens a hit by a curve instead of subtracting from it, and small hits suffer
      // most: against defence 50 a hit of 50 keeps about 18.4, one of 10 only about 0.07.
      d = d * std::exp(-defence / d);
      if (attribute) d = std::max(d - CEquipSlot::SumResistance(slots_, attribute), 0.0f);
      const float lifeMax = status_[kLifeMax];
      // The amount of debris is the damage in percent of maximum life, held between 5 and 100: 30
      // of 200 gives 15, while 4 of 200 would give 2 and is raised to 5.
      const int n = std::clamp(SaturateToInt(static_cast<double>(d) * 100.0 / lifeMax), 5, 100);
      if (attacker) {
        SpawnDebris(static_cast<float>(attacker->m_X), static_cast<float>(attacker->m_Y),
                    static_cast<float>(attacker->heightLevel_), n);
      }
      TakeDisorderDamage(d, attribute);
    }
    // Reflection works on the damage as it came in, not on what defence left of it: 20 percent of
    // a hit of 50 sends back 10. The returned hit is passed as not reflectable, otherwise two
    // reflecting characters would bounce it between them without end.
    if (reflectable && attacker) {
      const float r = CEquipSlot::SumReflection(slots_);
      if (r > 0.0f) attacker->TakeHit(r * damage / 100.0f, attribute, this, false);
    }
  }
  // Life may fall below zero or rise above its maximum here; ClampGauges brings it back later.
  status_[kLife] -= d;
  frameLifeDamage += d;
  const int relation = attacker ? attacker->GetRelationTo(this) : 1;
  // Experience is paid for each damaging hit at relation 2, in proportion to the life taken: yield
  // 60, maximum life 200 and damage 50 give 15. Capping the damage at maximum life keeps a single
  // hit from paying more than the full yield.
  if (d > 0.0f && relation == 2 && data_) {
    const float yield = SaturateToFloat(data_->m_Growth[kCurveExpYield].ValueAt(level_, GetMaxLevel()));
    const float lifeMax = status_[kLifeMax];
    RootOf(attacker)->GainExp(yield * std::min(d, lifeMax) / lifeMax);
  }
  if (status_[kLife] <= 0.0f) {
    // Loot goes to the attacker itself, not to its summoner, and any relation but 0 is enough. The
    // kill is counted whatever the relation.
    if (attacker && relation != 0) GiveLoot(*attacker);
    if (attacker) ++attacker->killCount_;
    Die();
  }
  return d;
}

// Pays the attacker the money yield of this character's template and rolls for each item the
// template lists. The money comes from the growth curve and is not taken out of this character's
// bag.
void CChara::GiveLoot(CChara& attacker) {
  if (!data_) return;
  attacker.GainMoney(SaturateToInt(data_->m_Growth[kCurveMoneyYield].ValueAt(level_, GetMaxLevel())));
  for (CItemStackData* s = data_->m_Items.Head(); s; s = s->Next()) {
    auto* item = static_cast<CItemData*>(s->Ref().GetTarget());
    if (!item) continue;
    // The roll comes before any look at the attacker's bag, so a full or missing bag does not
    // change how many random numbers are drawn.
    if (!(RandFloat(100.0f) < s->m_DropChance)) continue;
    std::int64_t n = s->m_Count;
    CItemBag* bag = attacker.GetBag();
    if (!bag) continue;
    // Only as many pieces as the free capacity carries are taken: capacity 100, load 85 and weight
    // 4 leave room for 15 / 4 = 3. Weightless items skip the limit, which also avoids a division
    // by zero.
    if (item->m_Weight != 0) {
      const std::int64_t room = static_cast<std::int64_t>(bag->GetCapacity()) - bag->GetLoad();
      n = std::min(n, room / item->m_Weight);
    }
    // A bag already over its capacity or a negative weight would make n
    // negative, and a negative stack must never reach the bag.
    if (n < 1) continue;
    const int count = ClampToInt(n);
    // Anything but 0 from Add means the item was not taken, so this character's own bag keeps it
    // and no window appears.
    if (bag->Add(item, count) != 0) continue;
    if (bag_) bag_->Remove(item, count);
    if (attacker.IsPlayerSide()) ShowDropWindow(attacker, *item, count);
  }
}

void CChara::ShowDropWindow(const CChara& attacker, const CItemData& item, int count) {
  char text[512];
  if (count == 1) {
    std::snprintf(text, sizeof text, "%sは『%s』を獲得しました。", attacker.GetAlias().GetText(), item.GetName().GetText());
  } else {
    std::snprintf(text, sizeof text, "%sは『%s×%d』を獲得しました。", attacker.GetAlias().GetText(), item.GetName().GetText(),
                  count);
  }
  CMessageWindow window;
  window.Init(4, 1, 20, 5, kWindowTranslucent);
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Open();
  CMessageWindow icon;
  const bool shown = DrawItemIcon(item, &icon, 26, 1);
  window.Message(false);
  // The icon has a window of its own, closed only if DrawItemIcon reported that it put one up.
  if (shown) icon.Close();
  window.Close();
}

// Pushes the character one cell in the given direction, 0 to 3, and returns whether it moved. The
// turn and the reset of the idle counters remain even when the destination is refused.
bool CChara::KnockBack(int direction) {
  if (status_[kLife] <= 0.0f || !g_Map) return false;
  static constexpr int kDx[4] = {-1, 0, 1, 0};
  static constexpr int kDy[4] = {0, -1, 0, 1};
  const int d = direction & 3;
  const int x = m_X + kDx[d];
  const int y = m_Y + kDy[d];
  // Turns the character to face where the push came from and keeps the higher bits of m_Variant: a
  // push in direction 3 gives (3 + 2) & 3 = 1.
  m_Variant = (m_Variant & ~3) | ((d + 2) & 3);
  idleCounter_ = idleLength_ = 0;
  const int oldX = m_X, oldY = m_Y, oldLevel = heightLevel_;
  // Releases the current and the previous cell link before placing, so that no cell goes on
  // listing a character pushed out of it.
  LeaveCells(3);
  if (!g_Map->PlaceChara(x, y, heightLevel_, this, 2)) {
    // Back where it stood: the cell it just left takes it again.
    m_X = oldX;
    m_Y = oldY;
    heightLevel_ = oldLevel;
    g_Map->PlaceChara(oldX, oldY, oldLevel, this, 2);
    return false;
  }
  // The slide runs from the cell the hit landed in, at the level it stood
  // on, in the push's direction: the turned facing would place its origin
  // beyond the destination and its height on some older step.
  pushDirection_ = d;
  stepOriginHeight_ = oldLevel;
  stepCounter_ = 20;
  stepFrames_ = 30;
  stepFraction_ = 0.0f;
  stepSpeedMode_ = 1;
  return true;
}

void CChara::Die() {
  // Counted once: a character already falling is not knocked out again.
  if (fall_ < 1.0f) return;
  ++knockOutCount_;
  status_[kLife] = 0.0f;
  // Any value below 1 marks the fall as begun, which is what the check at the top relies on.
  fall_ = 0.9f;
  target = nullptr;
  ForgetAsTarget(this);
  if (summoner) {
    // The summoner may have another creature by now, so its link is cleared only if it still
    // points here.
    if (summoner->summoned == this) summoner->summoned = nullptr;
    summoner = nullptr;
  }
  // A creature falls with its summoner. Both links are cut before the call, so the creature's own
  // Die finds no way back to this character.
  if (CChara* creature = summoned) {
    summoned = nullptr;
    if (creature->summoner == this) creature->summoner = nullptr;
    creature->Die();
  }
  if (data_ && data_->m_KnockDownText.GetLength() > 0) {
    SpawnStackedText(data_->m_KnockDownText.GetText(), CScenario::GetColorKnockedOut(), 3.0f);
  }
  ClearDisorders();
  delete commands_;
  commands_ = nullptr;
}

// Ends the fall by taking the character off its cells. The action gauge is emptied after the
// recomputation, so that the zero is what remains, and the second ForgetAsTarget drops aims taken
// since Die.
void CChara::FinishFall() {
  stepCounter_ = 0;
  idleCounter_ = 0;
  actionCounter_ = -1;
  RecalcStatus();
  status_[kAction] = 0.0f;
  LeaveCells(3);
  ForgetAsTarget(this);
}

// Adds money to the bag; a negative amount or a missing bag changes nothing. Only a registered
// character gets the floating number, whose text is limited to the int range while the bag
// receives the full amount.
void CChara::GainMoney(std::int64_t amount) {
  if (amount < 0 || !bag_) return;
  bag_->ChangeMoney(amount);
  if (!registered_) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", ClampToInt(amount));
  ++popupCount;
  CPopupText& p = CPopupText::Create(text, CScenario::GetColorMoneyGain());
  p.x = static_cast<float>(m_X);
  p.y = static_cast<float>(m_Y);
  p.h = static_cast<float>(heightLevel_ + m_Thickness) + 1.6f * static_cast<float>(popupCount);
  p.vh = 0.1f;
  p.life = 2.0f;
  p.fade = 0.1f;
  NotePopup(p);
}

// Adds experience and raises as many levels as it pays for. The negated comparison also turns away
// NaN, which would otherwise stick in the total. Without a template the experience is kept but no
// level follows.
void CChara::GainExp(float amount) {
  if (!(amount >= 0.0f)) return;
  const bool playerSide = IsPlayerSide();
  status_[kExperience] += amount;
  if (!data_) return;
  bool pictured = false;
  const int limit = GetMaxLevel();
  auto curve = [&](int n, int level) { return SaturateToFloat(data_->m_Growth[n].ValueAt(level, limit)); };
  // Experience is a running total and is never spent: with thresholds of 100 for level 2 and 250
  // for level 3, a total of 260 raises a level 1 character twice. The level limit ends the loop
  // however much is left.
  while (level_ < limit && status_[kExperience] >= curve(kCurveExperience, level_ + 1)) {
    if (playerSide && !pictured) {
      ShowLevelUpPicture();
      pictured = true;
    }
    // Current life and magic grow by the step of their curves, so a curve going from 40 to 46 adds
    // 6 points. The steps must be taken before level_ changes, and a falling curve takes nothing
    // away.
    const float lifeGain = curve(kCurveLife, level_ + 1) - curve(kCurveLife, level_);
    const float magicGain = curve(kCurveMagic, level_ + 1) - curve(kCurveMagic, level_);
    if (lifeGain > 0.0f) status_[kLife] += lifeGain;
    if (magicGain > 0.0f) status_[kMagic] += magicGain;
    ++level_;
    PlayLevelUpSound();
    // Recomputed before the announcement, so that the status shown there belongs to the new level.
    RecalcStatus();
    AnnounceLevel(playerSide);
  }
}

// Hands out the skills and magic of the level just reached, for both sides, but opens windows only
// for the player's. The template must exist; GainExp returns before the loop when there is none.
void CChara::AnnounceLevel(bool playerSide) {
  CMessageWindow window;
  char text[512];
  if (playerSide) {
    window.Init(4, 1, 20, 3, kWindowTranslucent);
    std::snprintf(text, sizeof text, "%sのレベルが%dになりました。", alias_.GetText(), level_);
    window.PushString(text, CScenario::GetTextColor(), 0);
    window.Open();
    window.Render();
    ShowStatus(4, 6);
    window.Close();
  }
  for (CSkillGrant* g = data_->m_Skills.Head(); g; g = g->Next()) {
    auto* skill = static_cast<CSkillData*>(g->Ref().GetTarget());
    // Each level goes through all grants up to that level again, not just the new ones; only those
    // for which GainSkill returns 0 are announced.
    if (!skill || g->m_CharaLevel > level_) continue;
    if (GainSkill(skill, g->m_SkillLevel, true) != 0 || !playerSide) continue;
    std::snprintf(text, sizeof text, "%sは%s『%s(%d)』を習得しました。", alias_.GetText(), CScenario::GetTermSkill(),
                  skill->GetName().GetText(), g->m_SkillLevel);
    AnnounceLearning(window, text);
    if (CSkillEntry* entry = FindSkillEntry(skill)) entry->ShowDetail(4, 6, this);
    window.Close();
  }
  for (CMagicGrant* g = data_->m_Magic.Head(); g; g = g->Next()) {
    auto* magic = static_cast<CMagicData*>(g->Ref().GetTarget());
    if (!magic || g->m_CharaLevel > level_) continue;
    if (GainMagic(magic) != 0 || !playerSide) continue;
    std::snprintf(text, sizeof text, "%sは%s『%s』を習得しました。", alias_.GetText(), CScenario::GetTermMagic(),
                  magic->GetName().GetText());
    AnnounceLearning(window, text);
    if (CMagicEntry* entry = FindMagicEntry(magic)) entry->ShowDetail(4, 6, this);
    window.Close();
  }
}

// Leaves the window open so that it stays visible behind the detail view; the caller closes it.
void CChara::AnnounceLearning(CMessageWindow& window, const char* text) {
  window.Init(4, 1, 20, 3, kWindowTranslucent);
  window.Clear();
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Open();
  window.Render();
}

CSkillEntry* CChara::FindSkillEntry(const CSkillData* skill) const {
  for (CSkillEntry* e = skills_; e; e = e->Next()) {
    if (e->GetSkill() == skill) return e;
  }
  return nullptr;
}

CMagicEntry* CChara::FindMagicEntry(const CMagicData* magic) const {
  for (CMagicEntry* e = magic_; e; e = e->Next()) {
    if (e->GetMagic() == magic) return e;
  }
  return nullptr;
}

// Puts one picture of the scene on the screen before the level windows open. The map is drawn
// first, so that particles and floating texts lie over it.
void CChara::ShowLevelUpPicture() {
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  DrawParticles(0);
  DrawPopupTexts(0);
  SyncFrame();
  FlipScreen();
}

// Advances the gauges and disorders by one step. Regeneration and disorders come first, then a
// pending recomputation, then the limits, so that the gauges are held to the new maxima. The last
// check catches a character whose life ran out in this very call.
void CChara::UpdateStatus() {
  if (status_[kLife] <= 0.0f) {
    // Life can be used up without Die having run; a character still standing starts its fall here.
    if (fall_ >= 1.0f) Die();
    return;
  }
  // Only a speed mode above 1 counts as dashing, so the slide of a knock-back, with mode 1,
  // regenerates at the moving rate.
  const bool dashing = stepCounter_ != 0 && stepSpeedMode_ > 1;
  const bool moving = stepCounter_ != 0;
  status_[kAction] += dashing  ? CScenario::GetActionRegenDash()
                      : moving ? CScenario::GetActionRegenMove()
                               : CScenario::GetActionRegenStill();
  status_[kMagic] += dashing  ? CScenario::GetMagicRegenDash()
                     : moving ? CScenario::GetMagicRegenMove()
                              : CScenario::GetMagicRegenStill();
  CEquipSlot::ApplyItemRegeneration(slots_, *this);
  if (disorders_) {
    float x, y, level;
    GetPos(x, y, level);
    UpdateDisorders(x, y, level + static_cast<float>(m_Thickness) + 1.6f);
  }
  if (dirty_) {
    RecalcStatus();
    dirty_ = 0;
  }
  ClampGauges();
  // ClampGauges leaves the action gauge out, so it is limited here. Attack demands a gauge no
  // lower than its maximum, which this limit lets it reach exactly.
  status_[kAction] = std::clamp(status_[kAction], 0.0f, std::max(status_[kActionMax], 0.0f));
  if (status_[kLife] <= 0.0f) Die();
}

void CChara::ClampGauges() {
  // std::clamp needs an upper bound not below the lower one; raising the maximum to at least 0
  // ensures that even when maluses push it negative.
  status_[kLife] = std::clamp(status_[kLife], 0.0f, std::max(status_[kLifeMax], 0.0f));
  status_[kMagic] = std::clamp(status_[kMagic], 0.0f, std::max(status_[kMagicMax], 0.0f));
}

// A recomputation promised by a removal must not be lost when an attack
// clears the flag.
void CChara::SettleDirty() {
  if (dirty_) RecalcStatus();
  dirty_ = 0;
}

// Picks the target of a shot, uses up ammunition and draws the streak, or returns null if there is
// no ammunition or nobody to hit. The search leaves its result in the shared list g_Targets.
CChara* CChara::FindRangedTarget(const CEquipSlot* slot, const CWeaponData& weapon) {
  CItemData* ammo = slot ? slot->ammo : nullptr;
  if (!ammo || !bag_ || bag_->Count(ammo) < 1) return nullptr;
  // Half a cell is added to each range and one taken off the minimum: ranges 3 to 5 search from
  // 2.5 to 5.5. Without a minimum range the lower bound is -1.
  const float minimum = (minRange_ > 0 ? static_cast<float>(minRange_) + 0.5f : 0.0f) - 1.0f;
  const float maximum = maxRange_ > 0 ? static_cast<float>(maxRange_) + 0.5f : 0.0f;
  FindTargetsInCone(this, 2, minimum, maximum, 90.0f, 0);
  if (!g_Targets) return nullptr;
  // The round is spent once a target is found and before Attack rolls for the hit, so a miss costs
  // it too.
  if (ammo->IsAccessory() && static_cast<const CAccessoryData*>(ammo)->m_ConsumedPerShot != 0) bag_->Remove(ammo, 1);
  // The list entries compare their distances from g_DistanceRef, so it must name the shooter
  // before the sort.
  g_DistanceRef = this;
  CListNode* head = g_Targets;
  CListNode::Sort(&head, nullptr);
  g_Targets = static_cast<CCharaRef*>(head);
  CChara* found = g_Targets->GetChara();
  if (!found) return nullptr;
  float x0, y0, h0, x1, y1, h1;
  GetPos(x0, y0, h0);
  found->GetPos(x1, y1, h1);
  CStreak& streak = CStreak::Create(0);
  streak.x0 = x0;
  streak.y0 = y0;
  streak.h0 = h0 + static_cast<float>(m_Thickness) / 2.0f;
  streak.x1 = x1;
  streak.y1 = y1;
  streak.h1 = h1 + static_cast<float>(found->m_Thickness) / 2.0f;
  PlaySoundEffect(weapon.m_Sound, false);
  return found;
}

// Tries one attack and returns whether it was carried out, hit or miss. Every refusal returns
// before the action gauge is emptied, so a failed attempt can be repeated at once.
bool CChara::Attack() {
  NoteCharaCall("Attack", this);
  if (IsStepping() || IsActing() || status_[kAction] < status_[kActionMax] || GetAilmentFlag(kCannotAttack)) {
    return false;
  }
  CEquipSlot* slot = nullptr;
  CItemData* item = FindEquippedWeapon(&slot);
  // An equipped item of another kind is treated as fighting unarmed, which needs an attack value
  // above zero.
  const CWeaponData* weapon = item && item->GetKind() == CWeaponData::kKind ? static_cast<CWeaponData*>(item) : nullptr;
  if (!weapon && status_[kAttack] <= 0.0f) return false;
  const bool ranged = weapon && weapon->m_Projectile != 0;
  CChara* victim = nullptr;
  CItemData* ammo = nullptr;
  if (ranged) {
    ammo = slot ? slot->ammo : nullptr;
    victim = FindRangedTarget(slot, *weapon);
    if (!victim) return false;
  } else {
    int x, y;
    GetFrontCell(x, y);
    // A melee attack reaches only the cell in front, and only a living character at relation 2
    // there.
    victim = g_Map ? g_Map->GetCharaNear(x, y, heightLevel_) : nullptr;
    if (!victim || !victim->IsAlive() || GetRelationTo(victim) != 2) return false;
  }
  if (RandFloat(100.0f) < status_[kHitRate]) {
    // The sound of a shot was already played by FindRangedTarget.
    if (!ranged) PlaySoundEffect(weapon ? weapon->m_Sound : data_->m_AttackSound, false);
    Strike(*victim, weapon, ammo);
  } else {
    PlayMissSound();
  }
  status_[kAction] = 0.0f;
  idleCounter_ = idleLength_ = 0;
  actionCounter_ = 0;
  actionLength_ = 0;
  return true;
}

// Carries out a hit that has been rolled: main damage, the weapon's modifiers, then those of the
// ammunition. The sums per strike are cleared first, so that the absorption and the numbers shown
// at the end cover this strike alone.
void CChara::Strike(CChara& victim, const CWeaponData* weapon, CItemData* ammo) {
  for (CChara* c : {&victim, this}) {
    c->frameLifeDamage = c->frameMagicDamage = 0.0f;
    c->SettleDirty();
  }
  const float attack = status_[kAttack];
  // Attack 40 rolls between 20 and 60. A critical hit at a rate of 150 adds (150 - 100) * 40 / 100
  // = 20, taken from the attack value and not from the roll.
  float damage = RandFloatRange(attack * 0.5f, attack * 1.5f);
  const float critical = weapon ? static_cast<float>(weapon->m_Critical)
                                : static_cast<float>(CScenario::GetUnarmedCriticalRate());
  if (RandFloat(100.0f) < critical) {
    damage += static_cast<float>(CScenario::GetCriticalDamageRate() - 100) * attack / 100.0f;
  }
  damage = damage * FacingRate(m_Variant & 3, victim.m_Variant & 3) / 100.0f;
  victim.TakeHit(damage, nullptr, this, true);
  if (weapon) {
    float lifeAbsorb = 0.0f, magicAbsorb = 0.0f, knockBack = 0.0f;
    for (const CWeaponModifier* m = weapon->m_Modifiers.Head(); m; m = m->Next()) {
      // Weapon types 4 to 8 become 0 to 4; others have no effect. Absorption and push are only
      // summed here and settled after the loop, so several push modifiers share one roll.
      ApplyModifier(victim, m->m_Type - 4, m->m_Value, m->m_Ref.GetTarget(), lifeAbsorb, magicAbsorb, knockBack);
    }
    if (RandFloat(100.0f) < knockBack) victim.KnockBack(m_Variant & 3);
    // The victim's sum includes attribute hits by the modifiers. Absorbing 20 percent of 30 gives
    // 6 life and lowers the attacker's own sum by 6, which a negative result later shows as
    // recovery.
    if (victim.frameLifeDamage > 0.0f) {
      // Absorption never revives an attacker knocked out by a reflection.
      if (status_[kLife] > 0.0f) {
        const float life = lifeAbsorb * victim.frameLifeDamage / 100.0f;
        const float magic = magicAbsorb * victim.frameLifeDamage / 100.0f;
        status_[kLife] += life;
        frameLifeDamage -= life;
        status_[kMagic] += magic;
        frameMagicDamage -= magic;
      }
    } else if (victim.frameLifeDamage == 0.0f) {
      // A weapon hit that did nothing would show no number; 0.1 is enough to make
      // SpawnDamageNumbers print a 0.
      victim.frameLifeDamage = 0.1f;
    }
  }
  if (ammo && ammo->IsAccessory()) {
    // Absorption counts only on weapons: both sums go into a variable that is not read.
    float unused = 0.0f, knockBack = 0.0f;
    for (const CAccessoryModifier* m = static_cast<CAccessoryData*>(ammo)->m_Modifiers.Head(); m; m = m->Next()) {
      // Ammunition numbers its attribute hit 0, its ailment 1, its push 2.
      const int type = m->m_Type == 2 ? 4 : m->m_Type;
      ApplyModifier(victim, type, m->m_Value, m->m_Ref.GetTarget(), unused, unused, knockBack);
    }
    if (RandFloat(100.0f) < knockBack) victim.KnockBack(m_Variant & 3);
  }
  for (CChara* c : {&victim, this}) {
    // Recomputing comes before the limits, since an inflicted disorder may have changed the
    // maxima.
    if (c->dirty_) c->RecalcStatus();
    c->ClampGauges();
    c->SpawnDamageNumbers();
  }
}

// One modifier of a weapon (type - 4) or of ammunition: 0 an attribute hit,
// 1 an ailment, 2 and 3 absorption of life and magic, 4 knock-back.
void CChara::ApplyModifier(CChara& victim, int type, float value, CNamedNode* ref, float& lifeAbsorb,
                           float& magicAbsorb, float& knockBack) {
  switch (type) {
    case 0:
      // An attribute hit is a complete TakeHit of its own, with resistance, reflection, experience
      // and possibly death. If the main hit already took the victim's life, it returns at once.
      if (ref && value > 0.0f) victim.TakeHit(value, ref, this, true);
      break;
    case 1:
      if (ref) InflictDisorder(*static_cast<CDisorderData*>(ref), victim, SaturateToInt(value));
      break;
    case 2: lifeAbsorb += value; break;
    case 3: magicAbsorb += value; break;
    case 4: knockBack += value; break;
    default: break;
  }
}

// ---- Floating texts and blood ----

namespace {
std::function<void(CPopupText&)> g_PopupHook;
}

void SetPopupSpawnHook(std::function<void(CPopupText&)> hook) { g_PopupHook = std::move(hook); }

// Runs after position, speed and lifetime are filled in, so the hook sees the finished text. An
// empty hook is skipped.
void CChara::NotePopup(CPopupText& text) {
  if (g_PopupHook) g_PopupHook(text);
}

void CChara::SpawnStackedText(const char* text, std::uint32_t colour, float life) {
  ++popupCount;
  float x, y, level;
  GetPos(x, y, level);
  CPopupText& p = CPopupText::Create(text, colour);
  p.x = x;
  p.y = y;
  p.h = level + static_cast<float>(m_Thickness) + 1.6f * static_cast<float>(popupCount);
  p.vh = 0.1f;
  p.life = life;
  p.fade = 0.1f;
  NotePopup(p);
}

// Life shows both ways, a positive sum as damage and a negative one as recovery: -6.4 prints 6 in
// the recovery colour. Magic is shown only when it was regained.
void CChara::SpawnDamageNumbers() {
  char text[16];
  if (frameLifeDamage != 0.0f) {
    std::snprintf(text, sizeof text, "%d", RoundHalfAway(std::fabs(frameLifeDamage)));
    SpawnStackedText(text, frameLifeDamage > 0.0f ? CScenario::GetColorDamage() : CScenario::GetColorRecovery(),
                     2.0f);
  }
  if (frameMagicDamage < 0.0f) {
    std::snprintf(text, sizeof text, "%d", RoundHalfAway(-frameMagicDamage));
    SpawnStackedText(text, CScenario::GetColorMagicRecovery(), 2.0f);
  }
}

// Unlike SpawnStackedText it neither reads nor raises popupCount, so the text starts at the fixed
// height of 1.6 above the character's top.
void CChara::SpawnPopupText(const char* text, std::uint32_t colour, float life) {
  float x, y, level;
  GetPos(x, y, level);
  CPopupText& p = CPopupText::Create(text, colour);
  p.x = x;
  p.y = y;
  p.h = level + static_cast<float>(m_Thickness) + 1.6f;
  p.vh = 0.1f;
  p.life = life;
  p.fade = 0.1f;
  NotePopup(p);
}

// Throws particles from the middle of the character back toward the source of the hit.
void CChara::SpawnDebris(float fromX, float fromY, float fromLevel, int count) {
  if (!g_ShowBlood) return;
  float x, y, level;
  GetPos(x, y, level);
  const float vx = x - fromX, vy = y - fromY, vh = level - fromLevel;
  const float length = std::sqrt(vx * vx + vy * vy + vh * vh);
  // Dividing by minus twice the length gives a vector of length 0.5 pointing at the source: a hit
  // from 3 cells away along x gives 3 / -6 = -0.5. At distance zero the divisor -1 avoids dividing
  // by zero, and the particles scatter evenly.
  const float l = length != 0.0f ? length * -2.0f : -1.0f;
  const float bx = vx / l, by = vy / l, bh = vh / l;
  const std::uint32_t colour = data_ ? data_->m_DebrisColor : 0xFF0000;
  // Each particle takes seven random draws, three for place, three for speed and one for size;
  // adding or reordering one shifts all later rolls.
  for (int i = 0; i < count; ++i) {
    CParticle& p = CParticle::Create(colour);
    p.x = x + RandFloatRange(-0.5f, 0.5f);
    p.y = y + RandFloatRange(-0.5f, 0.5f);
    p.h = level + RandFloatRange(-0.5f, 0.5f) + static_cast<float>(m_Thickness) / 2.0f;
    p.vx = (bx + RandFloatRange(-0.5f, 0.5f)) * 0.3f;
    p.vy = (by + RandFloatRange(-0.5f, 0.5f)) * 0.3f;
    p.vh = (bh + RandFloatRange(-0.5f, 0.5f)) * 0.3f;
    p.size = RandFloatRange(5.0f, 10.0f);
    p.shrink = 0.5f;
  }
}
