#pragma once
// One equipment slot of a character (a body part of the slot records). A
// slot holds one weapon or armor item; an item that occupies several slots
// sits in its main slot and the other slots are linked to that one; a ranged
// weapon's slot also holds the attached ammunition.
//
// The walks below are called on the head of a character's slot list and
// count every equipped item once, through its main slot.

#include <cstdint>

#include "foundation/core/EntryRefNode.h"

class CChara;
class CEquipSlotData;
class CItemBag;
class CItemData;
class CMessageWindow;
class CNamedNode;

class CEquipSlot : public CEntryRefNode {
 public:
  // Mark bits of the equip algorithm.
  static constexpr int kMarkFree = 1;    // to be emptied (also: listed already)
  static constexpr int kMarkTarget = 2;  // to receive the new item
  static constexpr int kMarkTaken = 4;   // taken by the slot check

  // For loading: no record, index 0.
  CEquipSlot() = default;
  CEquipSlot(CEquipSlotData* record, int index);

  CListNode* NewNode() const override { return new CEquipSlot(); }
  // Has-next word, slot record id, index, item id, ammunition id, the main
  // slot's index (-1 none). Loading keeps the ids and the index as numbers
  // until the character resolves them (ResolveLoaded).
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  // After the whole character has been read: false when the slot record id
  // names no slot record or the stored index is not the slot's position.
  // Item and ammunition ids that name no item load as none; a link index
  // outside the list is no link.
  bool ResolveLoaded(CEquipSlot* head, int position);

  // The slot's item, or the linked main slot's.
  CItemData* GetItem() const;
  // The name of GetItem, or "-".
  const char* GetItemName() const;

  CEquipSlotData* GetRecord() const;
  int GetIndex() const { return index_; }
  int marks = 0;
  CItemData* item = nullptr;   // own item (not owned)
  CItemData* ammo = nullptr;   // attached ammunition (not owned)
  CEquipSlot* link = nullptr;  // the main slot of a linked slot
  CEquipSlot* Next() const { return static_cast<CEquipSlot*>(GetNext()); }

  // Walks over a character's slot list.
  static void ClearMarks(CEquipSlot* head);
  // The equipment list's lines (game/ui/EquipMenu.cpp), after ClearMarks;
  // gives the number of options.
  static int PushOptions(CEquipSlot* head, CMessageWindow* window);
  // The slot's dialog at tile (x, y); new items come from the bag and
  // removed ones go back to it.
  void OpenDialog(int x, int y, CChara* chara, CItemBag* bag);
  static void ApplyItemBonuses(CEquipSlot* head, CChara& chara);
  static void ApplyItemRegeneration(CEquipSlot* head, CChara& chara);
  static float SumResistance(CEquipSlot* head, const CNamedNode* attribute);
  static float SumBlockChance(CEquipSlot* head, const CNamedNode* disorder);
  static float SumReflection(CEquipSlot* head);
  // The first slot whose own item belongs to the category, or null.
  static CEquipSlot* FindByCategory(CEquipSlot* head, const CNamedNode* category);
  // The first slot of the slot record, or null.
  static CEquipSlot* FindByRecord(CEquipSlot* head, const CNamedNode* record);

 private:
  std::int32_t index_ = 0;
  std::int32_t itemId_ = 0;
  std::int32_t ammoId_ = 0;
  std::int32_t linkIndex_ = -1;
};
