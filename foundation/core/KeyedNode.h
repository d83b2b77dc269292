#pragma once
// A node of a registry kept ascending by a unique integer key: the base of
// the registries of characters, item boxes, factions and parties. The node
// carries a payload that stores itself; the base never deletes the payload,
// a derived class that owns its payload deletes it itself.

#include <cstdint>

#include "foundation/core/ListNode.h"
#include "foundation/core/Savable.h"

class CKeyedNode : public CListNode {
 public:
  CKeyedNode(int key, CSavable* payload) : key_(key), payload_(payload) {}

  // Registry nodes are not copied.
  CListNode* Clone() const override { return nullptr; }
  // A new, empty payload of the registry's kind.
  virtual CSavable* NewPayload() const = 0;
  // A node of the same class with key 0 and no payload.
  CListNode* NewNode() const override = 0;

  // The record: has-next word, key, then the payload's own record (loaded
  // into a fresh NewPayload). Saving a node without a payload fails.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  int GetKey() const { return key_; }
  void SetKey(int key) { key_ = key; }
  CSavable* GetPayload() const { return payload_; }
  void SetPayload(CSavable* payload) { payload_ = payload; }
  CKeyedNode* GetNextKeyed() const { return static_cast<CKeyedNode*>(GetNext()); }

  // Inserts node so that the keys stay ascending and unique: a key already
  // taken moves the node's key on to the first free one at or above it.
  // Returns the new head.
  static CKeyedNode* InsertSorted(CKeyedNode* head, CKeyedNode* node);
  // Unlinks and deletes the first node carrying payload (not the payload);
  // returns the new head. No match leaves the list as it was.
  static CKeyedNode* RemoveByPayload(CKeyedNode* head, const CSavable* payload);
  // The node with the key, or null; stops at the first larger key.
  static CKeyedNode* FindKey(CKeyedNode* head, int key);

 private:
  std::int32_t key_ = 0;
  CSavable* payload_ = nullptr;
};
