/*
 * Keeps a character's equipment as a chain of slots that point at scenario items without owning
 * them. Saving turns the pointers into ids and slot indexes. Loading reads those numbers first,
 * and ResolveLoaded turns them back into pointers, which must wait until the whole chain exists
 * because a link may name a later slot. The walks then start at the head and pass the items of
 * unlinked slots to the item functions, which change the character or return a share to be summed.
 */
#include "game/world/EquipSlot.h"

#include "foundation/core/FileStream.h"
#include "game/world/ItemBehaviour.h"
#include "scenario/ItemData.h"
#include "scenario/ScenarioTable.h"
#include "scenario/SmallRecords.h"

CEquipSlot::CEquipSlot(CEquipSlotData* record, int index) : CEntryRefNode(record), index_(index) {}

CEquipSlotData* CEquipSlot::GetRecord() const { return static_cast<CEquipSlotData*>(GetEntry()); }

bool CEquipSlot::LoadRecord(CFileStream& stream) {
  item = ammo = nullptr;
  link = nullptr;
  marks = 0;
  return CEntryRefNode::LoadRecord(stream) && stream.ReadInt(index_) && stream.ReadInt(itemId_) &&
         stream.ReadInt(ammoId_) && stream.ReadInt(linkIndex_);
}

bool CEquipSlot::SaveRecord(CFileStream& stream) {
  return CEntryRefNode::SaveRecord(stream) && stream.WriteInt(index_) && CNamedNode::SaveIdOf(stream, item) &&
         CNamedNode::SaveIdOf(stream, ammo) && stream.WriteInt(link ? link->index_ : -1);
}

bool CEquipSlot::ResolveLoaded(CEquipSlot* head, int position) {
  // SaveRecord writes a link as the main slot's index_, while GetAt below finds it by position.
  // The two must agree, or a link would lead to a different slot.
  if (!Resolve(ScenarioTableHead(ScenarioTable::EquipSlots)) || index_ != position) return false;
  CNamedNode* items = ScenarioTableHead(ScenarioTable::Items);
  item = itemId_ == 0 ? nullptr : static_cast<CItemData*>(CNamedNode::FindById(items, itemId_));
  ammo = ammoId_ == 0 ? nullptr : static_cast<CItemData*>(CNamedNode::FindById(items, ammoId_));
  link = static_cast<CEquipSlot*>(CListNode::GetAt(head, linkIndex_));
  // The pointers hold the state from here on; SaveRecord takes the ids from them, not from these
  // numbers.
  itemId_ = ammoId_ = 0;
  linkIndex_ = -1;
  return true;
}

CItemData* CEquipSlot::GetItem() const { return item ? item : link ? link->item : nullptr; }

const char* CEquipSlot::GetItemName() const {
  const CItemData* shown = GetItem();
  return shown ? shown->GetName().GetText() : "-";
}

void CEquipSlot::ClearMarks(CEquipSlot* head) {
  for (CEquipSlot* s = head; s; s = s->Next()) s->marks = 0;
}

void CEquipSlot::ApplyItemBonuses(CEquipSlot* head, CChara& chara) {
  for (CEquipSlot* s = head; s; s = s->Next()) {
    if (s->link || !s->item) continue;
    // The item goes before its ammunition: a projectile weapon replaces the character's ranges and
    // the ammunition then lengthens them. Range 2 to 5 with a bonus of 3 ends as 2 to 8; in the
    // other order the bonus would be overwritten.
    ApplyItemBonus(*s->item, chara);
    if (s->ammo) ApplyItemBonus(*s->ammo, chara);
  }
}

void CEquipSlot::ApplyItemRegeneration(CEquipSlot* head, CChara& chara) {
  for (CEquipSlot* s = head; s; s = s->Next()) {
    // The leading :: reaches the free function, which this member of the same name would otherwise
    // hide.
    if (!s->link && s->item) ::ApplyItemRegeneration(*s->item, chara);
  }
}

float CEquipSlot::SumResistance(CEquipSlot* head, const CNamedNode* attribute) {
  float sum = 0.0f;
  for (CEquipSlot* s = head; s; s = s->Next()) {
    if (!s->link && s->item) sum += GetItemResistance(*s->item, attribute);
  }
  return sum;
}

float CEquipSlot::SumBlockChance(CEquipSlot* head, const CNamedNode* disorder) {
  float sum = 0.0f;
  for (CEquipSlot* s = head; s; s = s->Next()) {
    if (!s->link && s->item) sum += GetItemBlockChance(*s->item, disorder);
  }
  return sum;
}

float CEquipSlot::SumReflection(CEquipSlot* head) {
  float sum = 0.0f;
  for (CEquipSlot* s = head; s; s = s->Next()) {
    if (!s->link && s->item) sum += GetItemReflection(*s->item);
  }
  return sum;
}

CEquipSlot* CEquipSlot::FindByCategory(CEquipSlot* head, const CNamedNode* category) {
  if (!category) return nullptr;
  for (CEquipSlot* s = head; s; s = s->Next()) {
    if (s->item && CLinkNode::FindByTarget(s->item->m_Categories.Head(), category)) return s;
  }
  return nullptr;
}

CEquipSlot* CEquipSlot::FindByRecord(CEquipSlot* head, const CNamedNode* record) {
  return static_cast<CEquipSlot*>(CEntryRefNode::Find(head, record));
}
