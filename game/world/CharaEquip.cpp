// Equipment of a character: which slots an item takes, what comes off into
// the bag, attaching ammunition, and the form chosen by what is worn.
//
// Equip results: 0 done, 1 level too low, 2 a required skill missing, 3 both,
// 4 no fitting slot, 5 the item cannot go into the selected slot, 6 the bag
// cannot take what would come off. The new item is neither taken out of nor
// put into the bag here: callers do that and leave its weight out of the
// bag's load while calling.

#include <cstdint>

#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBehaviour.h"
#include "game/world/LearnedEntries.h"
#include "scenario/CharaData.h"
#include "scenario/ItemData.h"

int CChara::CheckEquipSlots(bool anyOne, const CEquipItemSlotLink* links) {
  CEquipSlot::ClearMarks(slots_);
  bool named = false;
  for (const CLinkNode* link = links; link; link = link->GetNextLink()) {
    const CNamedNode* record = link->Ref().GetTarget();
    if (!record) continue;
    named = true;
    CEquipSlot* slot = CEquipSlot::FindByRecord(slots_, record);
    if (anyOne) {
      if (slot) return 0;
      continue;
    }
    // Only the first slot of a record counts, so an item naming one record
    // twice never fits, however many slots of it the character has.
    if (!slot || slot->marks != 0) return 4;
    slot->marks = CEquipSlot::kMarkTaken;
  }
  return named && !anyOne ? 0 : 4;
}

void CChara::MarkSlotsToFree(CEquipSlot* slot) {
  for (CEquipSlot* s = slots_; s; s = s->Next()) {
    if (s == slot || s->link == slot) s->marks |= CEquipSlot::kMarkFree;
  }
}

// The weight and capacity account of one slot coming off. A two-slot item is
// counted once: freeing a slot whose main slot (or itself) is already marked
// to be emptied counts nothing again.
void CChara::FreeSlot(CEquipSlot* slot, std::int64_t& load, std::int64_t& capacity) {
  CEquipSlot* main = slot->item ? slot : slot->link;
  if (!main) return;
  if ((main->marks & CEquipSlot::kMarkFree) || (slot->marks & CEquipSlot::kMarkFree)) return;
  if (main->item) {
    load += main->item->m_Weight;
    capacity -= GetItemCapacityBonus(*main->item);
  }
  MarkSlotsToFree(main);
}

int CChara::Equip(CItemData* item, CItemBag* bag) {
  if (!bag) return 6;
  const CEquipItemData* equip = item && item->IsEquipment() ? static_cast<CEquipItemData*>(item) : nullptr;
  if (item) {
    if (!equip) return 4;
    if (int r = CheckEquipSlots(equip->m_SlotMode != 0, equip->m_Slots.Head())) return r;
    if (int r = CheckRequirement(item->m_RequiredLevel, item->m_SkillRequirements.Head())) return r;
  } else if (!selectedSlot_) {
    // Nothing is selected outside the equipment menu: nothing to take off.
    return 0;
  }
  CEquipSlot::ClearMarks(slots_);
  std::int64_t load = bag->GetLoad();
  std::int64_t capacity = bag->GetCapacity();

  if (item) {
    const bool anyOne = equip->m_SlotMode != 0;
    bool found = false;
    const CLinkNode* usedLink = nullptr;
    if (selectedSlot_) {
      usedLink = CLinkNode::FindByTarget(equip->m_Slots.Head(), selectedSlot_->GetEntry());
      if (!usedLink) return 5;
      found = true;
      selectedSlot_->marks |= CEquipSlot::kMarkTarget;
      FreeSlot(selectedSlot_, load, capacity);
    }
    for (const CLinkNode* link = equip->m_Slots.Head(); link; link = link->GetNextLink()) {
      if (found && anyOne) break;
      const CNamedNode* record = link->Ref().GetTarget();
      if (!record || link == usedLink) continue;
      CEquipSlot* taken = nullptr;
      for (CEquipSlot* s = slots_; s && !taken; s = s->Next()) {
        if (s->GetEntry() == record && !s->item && !s->link && !(s->marks & CEquipSlot::kMarkTarget)) taken = s;
      }
      if (!taken) {
        const CLinkNode* next = link->GetNextLink();
        if (anyOne && next && next->Ref().GetTarget()) continue;
        for (CEquipSlot* s = slots_; s && !taken; s = s->Next()) {
          if (s->GetEntry() == record && !(s->marks & CEquipSlot::kMarkTarget)) taken = s;
        }
        if (!taken) continue;
      }
      taken->marks |= CEquipSlot::kMarkTarget;
      found = true;
      FreeSlot(taken, load, capacity);
    }
  } else {
    FreeSlot(selectedSlot_, load, capacity);
  }

  if (load > capacity) return 6;

  for (CEquipSlot* s = slots_; s; s = s->Next()) {
    if (!(s->marks & CEquipSlot::kMarkFree)) continue;
    if (s->link) {
      s->link = nullptr;
    } else if (s->item) {
      // The weight was checked above against the capacity the bag has once
      // the item is off; the bag's own capacity still counts its bonus.
      bag->Put(s->item, 1);
      s->item = nullptr;
      s->ammo = nullptr;
    }
  }
  if (item) {
    CEquipSlot* first = nullptr;
    for (CEquipSlot* s = slots_; s; s = s->Next()) {
      if (!(s->marks & CEquipSlot::kMarkTarget)) continue;
      if (!first) {
        first = s;
        s->item = item;
        s->ammo = nullptr;
        s->link = nullptr;
      } else {
        s->link = first;
      }
    }
  }
  RecalcStatus();
  ChooseForm();
  return 0;
}

void CChara::ChooseForm() {
  form_ = 0;
  if (!data_) return;
  for (const CItemCategoryGroup* rule = data_->m_FormRules.Head(); rule; rule = rule->Next()) {
    bool named = false;
    bool worn = true;
    for (const CLinkNode* c = rule->m_Categories.Head(); c && worn; c = c->GetNextLink()) {
      const CNamedNode* category = c->Ref().GetTarget();
      if (!category) continue;
      named = true;
      worn = CEquipSlot::FindByCategory(slots_, category) != nullptr;
    }
    if (named && worn) {
      form_ = rule->m_FormIndex;
      return;
    }
  }
}

CItemData* CChara::FindEquippedWeapon(CEquipSlot** outSlot) const {
  for (CEquipSlot* s = slots_; s; s = s->Next()) {
    if (s->item && s->item->GetKind() == CWeaponData::kKind) {
      if (outSlot) *outSlot = s;
      return s->item;
    }
  }
  return nullptr;
}

int CChara::AttachToWeapon(CItemData* item) {
  if (!item) return 5;
  if (int r = CheckRequirement(item->m_RequiredLevel, item->m_SkillRequirements.Head())) return r;
  CEquipSlot* slot = nullptr;
  const auto* weapon = static_cast<const CWeaponData*>(FindEquippedWeapon(&slot));
  if (!weapon) return 4;
  const CNamedNode* category = weapon->m_AmmoCategory.GetTarget();
  if (weapon->m_Projectile == 0 || !category || !CLinkNode::FindByTarget(item->m_Categories.Head(), category)) {
    return 5;
  }
  slot->ammo = item;
  return 0;
}

int CChara::CountEquipped(const CItemData* item) const {
  if (!item || !item->IsEquipment()) return 0;
  int count = 0;
  for (CEquipSlot* s = slots_; s; s = s->Next()) {
    if (s->item == item) ++count;
  }
  return count;
}

void CChara::GiveStartingItems() {
  for (CItemStackData* entry = data_->m_Items.Head(); entry; entry = entry->Next()) {
    auto* item = static_cast<CItemData*>(entry->Ref().GetTarget());
    if (item && entry->m_Count > 0) GiveStartingItem(item, entry->m_Count);
  }
}

void CChara::GiveStartingItem(CItemData* item, int count) {
  if (item->IsEquipment()) {
    // Worn when it fits, else carried; once neither works, no later copy
    // can, so the loop ends there rather than after a crafted huge count.
    for (int i = 0; i < count; ++i) {
      if (Equip(item, bag_) != 0 && bag_->Add(item, 1) != 0) break;
    }
  } else {
    // As many single additions as the weight allows, done at once.
    const std::int64_t room = static_cast<std::int64_t>(bag_->GetCapacity()) - bag_->GetLoad();
    std::int64_t fit = count;
    if (item->m_Weight > 0) fit = std::min<std::int64_t>(count, room < 0 ? 0 : room / item->m_Weight);
    else if (item->m_Weight == 0 && room < 0) fit = 0;
    if (fit > 0) bag_->Add(item, static_cast<int>(fit));
  }
  if (item->IsAccessory()) AttachToWeapon(item);
}
