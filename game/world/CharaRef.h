#pragma once
// An entry that refers to a character: the map character list, the
// registered characters, the target list, party member lists and the
// character lists of cells and objects. An entry never owns its character.

#include "foundation/core/KeyedNode.h"

class CChara;

class CCharaRef : public CKeyedNode {
 public:
  CCharaRef(int key, CChara* chara);

  // A blank character (no template, level 1) to load into.
  CSavable* NewPayload() const override;
  CListNode* NewNode() const override { return new CCharaRef(0, nullptr); }
  // 1 when this entry's character is farther from g_DistanceRef than the
  // other's, else -1, so sorting keeps the list order among equals.
  int Compare(const CListNode& other) const override;

  CChara* GetChara() const;
  void SetChara(CChara* chara);
  CCharaRef* Next() const { return static_cast<CCharaRef*>(GetNext()); }

  // A member chain stored by registration: {has-next, key, registration key}
  // per entry. Loading refuses (false) an entry whose registration key names
  // no registered character; *head holds the entries read before it.
  static bool SaveByRegistration(CFileStream& stream, CCharaRef* head);
  static bool LoadByRegistration(CFileStream& stream, CCharaRef** head);

  // Cell lists: entries linked both ways, so one leaves in constant time.
  // The entry goes to the head of the list at that location.
  void LinkAtHead(CCharaRef** head);
  // The entry goes right behind another of a cell list.
  void LinkBehind(CCharaRef* entry);
  // Unlinks the entry from its cell list (the entry is not deleted).
  void Unlink();
  CCharaRef** GetListHead() const { return head_; }
  CCharaRef* GetPrevEntry() const { return prev_; }

 private:
  CCharaRef* prev_ = nullptr;
  CCharaRef** head_ = nullptr;
};

// Unlinks and deletes the first entry that refers to the character; returns
// the new head.
CCharaRef* RemoveCharaRef(CCharaRef* head, const CChara* chara);
CCharaRef* FindCharaRef(CCharaRef* head, const CChara* chara);
