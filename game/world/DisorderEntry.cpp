/*
 * Keeps the ailments of a character as a linked list and runs them: their effects, their limits,
 * the floating labels above the head and the text that names them. The static functions take the
 * head of the list; the ones that can delete entries return the new head, which the caller must
 * store because the old one may be gone. A counter at exactly zero marks an entry as spent, while
 * a negative one means no limit. Entries whose record is unresolved still count down and are still
 * removed, but have no effects.
 */
#include "game/world/DisorderEntry.h"

#include <algorithm>
#include <cstdio>

#include "foundation/core/FileStream.h"
#include "foundation/core/Random.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/Effects.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Scenario.h"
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
  // Conditions of the same kind add up: time values of 5 and 3 give 30 * 8 = 240 frames.
  const int frames = ClampToInt(30 * seconds);
  const int damageSum = ClampToInt(damage);
  // A sum of zero can't be stored as it is, since the next removal pass would take the entry for
  // spent.
  framesLeft_ = frames == 0 ? -1 : frames;
  damageLeft_ = damageSum == 0 ? -1.0f : static_cast<float>(damageSum);
}

bool CDisorderEntry::LoadRecord(CFileStream& stream) {
  // Set before reading, so a record that fails in its base part leaves an entry without limits.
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

// Values are added on each call, so the status must be reset before the effects are folded in
// again.
void ApplyDisorderStatEffects(const CDisorderData& disorder, CChara& chara) {
  for (const CDisorderEffect* e = disorder.m_Effects.Head(); e; e = e->Next()) {
    switch (e->m_Type) {
      case 2: chara.Status(kActionMax) += e->m_Value; break;
      case 3: chara.Status(kAttack) += e->m_Value; break;
      case 4: chara.Status(kDefense) += e->m_Value; break;
      case 5: chara.Status(kMagicPower) += e->m_Value; break;
      case 6: chara.Status(kMagicDefense) += e->m_Value; break;
      case 7: chara.Status(kSpeed) += e->m_Value; break;
      // Types 8 to 11 map to flags 0 to 3. Flags are only ever set here, so clearing them is left
      // to the caller.
      case 8: case 9: case 10: case 11: chara.SetAilmentFlag(e->m_Type - 8, true); break;
      default: break;
    }
  }
}

namespace {

// Exact comparison works because frames step down by one and damage is clamped or set to 0.0f.
bool IsSpent(const CDisorderEntry& entry) { return entry.GetFramesLeft() == 0 || entry.GetDamageLeft() == 0.0f; }

bool EndsOnHitOf(const CDisorderData& disorder, const CNamedNode* attribute) {
  for (const CDisorderEndCondition* c = disorder.m_EndConditions.Head(); c; c = c->Next()) {
    if (c->m_Kind == 2 && c->m_Attribute.GetTarget() == attribute) return true;
  }
  return false;
}

// Unlinks the spent entries of a list, deleting each alone, and marks the
// character dirty when one went. Gives the new head.
CDisorderEntry* RemoveSpent(CDisorderEntry* head, CChara& chara) {
  CDisorderEntry* newHead = nullptr;
  CDisorderEntry* tail = nullptr;
  CDisorderEntry* entry = head;
  while (entry) {
    // The successor is taken before a possible delete, and kept entries are linked again in their
    // old order: A, B, C with B spent becomes A, C.
    auto* next = static_cast<CDisorderEntry*>(entry->TakeNext());
    if (IsSpent(*entry)) {
      delete entry;
      chara.SetDirty();
    } else {
      if (tail) tail->SetNext(entry);
      else newHead = entry;
      tail = entry;
    }
    entry = next;
  }
  return newHead;
}

}  // namespace

CDisorderEntry::~CDisorderEntry() {
  if (!label_) return;
  // The label outlives the entry and fades over about ten advancing frames. Its holder must be
  // cleared, or the floating texts would later write through a pointer into the deleted entry.
  label_->life = 1.0f;
  label_->fade = 0.1f;
  label_->holder = nullptr;
}

void CDisorderEntry::UpdateLabel(float x, float y, float z) {
  if (!label_) {
    const CDisorderData* disorder = GetDisorder();
    CPopupText& label = CPopupText::Create(disorder ? disorder->m_Label.GetText() : "", disorder ? disorder->m_LabelColor : 0);
    label.x = x;
    label.y = y;
    label.h = z;
    label.life = 1.0f;
    // Without fading, the label stays until this entry or the floating texts let it go.
    label.fade = 0.0f;
    // A label the floating texts drop (a map load clears them) clears this
    // field, and the next frame makes a new one.
    label.holder = &label_;
    label_ = &label;
    return;
  }
  // Each call covers a fifth of the remaining way, so the label trails smoothly: from 0 towards 10
  // it reaches 2, then 3.6.
  label_->x = 0.8f * label_->x + 0.2f * x;
  label_->y = 0.8f * label_->y + 0.2f * y;
  label_->h = 0.8f * label_->h + 0.2f * z;
}

void CDisorderEntry::NextLabelPoint(float& x, float& y, float& z) const {
  if (label_) {
    x = label_->x;
    y = label_->y;
    z = label_->h;
  }
  z += 1.6f;
}

CDisorderEntry* CDisorderEntry::Update(CDisorderEntry* head, CChara& chara, float x, float y, float z) {
  // The point is passed from entry to entry: with z = 2.0, new labels start at 2.0, 3.6 and 5.2.
  // Effects come before the countdown, so an entry on its last frame still acts once.
  for (CDisorderEntry* entry = head; entry; entry = entry->Next()) {
    if (const CDisorderData* disorder = entry->GetDisorder()) ApplyDisorderPerFrame(*disorder, chara);
    entry->UpdateLabel(x, y, z);
    if (entry->framesLeft_ > 0) --entry->framesLeft_;
    entry->NextLabelPoint(x, y, z);
  }
  return RemoveSpent(head, chara);
}

CDisorderEntry* CDisorderEntry::TakeDamage(CDisorderEntry* head, CChara& chara, float damage,
                                           const CNamedNode* attribute) {
  for (CDisorderEntry* entry = head; entry; entry = entry->Next()) {
    // A limit of 50 hit twice for 30 goes to 20, then 0. Unlimited entries are skipped, as
    // subtracting could bring them to zero.
    if (entry->damageLeft_ > 0.0f) entry->damageLeft_ = std::max(entry->damageLeft_ - damage, 0.0f);
    const CDisorderData* disorder = entry->GetDisorder();
    // This ends even an entry without a damage limit. The null check keeps a hit without attribute
    // from matching a condition whose target is null.
    if (attribute && disorder && EndsOnHitOf(*disorder, attribute)) entry->damageLeft_ = 0.0f;
  }
  return RemoveSpent(head, chara);
}

void ApplyDisorderPerFrame(const CDisorderData& disorder, CChara& chara) {
  for (const CDisorderEffect* e = disorder.m_Effects.Head(); e; e = e->Next()) {
    if (e->m_Type == 0) chara.Status(kLife) += e->m_Value / 30.0f;
    if (e->m_Type == 1) chara.Status(kMagic) += e->m_Value / 30.0f;
  }
}

bool InflictDisorder(CDisorderData& disorder, CChara& target, int chance) {
  // Drawn before the sign is looked at, so each call uses one random number whichever way it goes.
  // A chance of -25 cures when the roll is below 25.
  const float roll = RandFloat(100.0f);
  if (chance >= 0) return roll < static_cast<float>(chance) && target.AddDisorder(&disorder);
  return roll < -static_cast<float>(chance) && target.RemoveDisorder(&disorder);
}

void InflictDisorders(const CDisorderChance* head, CChara& target) {
  for (const CDisorderChance* c = head; c; c = c->Next()) {
    if (auto* disorder = static_cast<CDisorderData*>(c->Ref().GetTarget())) InflictDisorder(*disorder, target, c->m_Chance);
  }
}

void CDisorderEntry::PushNames(const CDisorderEntry* head, CMessageWindow* window) {
  const std::uint32_t text = CScenario::GetTextColor();
  // Tracks what was really written, so skipped entries leave no stray comma and a list of only
  // unresolved ones still gives the dash.
  bool written = false;
  for (const CDisorderEntry* entry = head; entry; entry = entry->Next()) {
    const CDisorderData* disorder = entry->GetDisorder();
    if (!disorder) continue;
    if (written) window->PushString(", ", text, 0);
    window->PushString(disorder->GetName().GetText(), disorder->m_LabelColor, 0);
    written = true;
  }
  if (!written) window->PushString("-", text, 0);
}

void PushDisorderChances(const CDisorderChance* head, CMessageWindow* window) {
  const std::uint32_t text = CScenario::GetTextColor();
  bool written = false;
  for (const CDisorderChance* c = head; c; c = c->Next()) {
    const auto* disorder = static_cast<const CDisorderData*>(c->Ref().GetTarget());
    if (!disorder) continue;
    if (written) window->PushString(", ", text, 0);
    // The name is an argument, never the format.
    char item[512];
    // Longer names are cut to fit the buffer. A negative chance keeps its sign, as in "(-25%)".
    std::snprintf(item, sizeof item, "%s(%d%%)", disorder->GetName().GetText(), c->m_Chance);
    window->PushString(item, text, 0);
    written = true;
  }
  if (!written) window->PushString("-", text, 0);
}
