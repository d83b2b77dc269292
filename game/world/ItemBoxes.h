#pragma once
// Item boxes: bags that belong to the game rather than to a character,
// registered under keys the scripts choose, in ascending key order. The
// registry outlives maps, is saved in every slot save and is emptied by every
// game-state reset (ClearItemBoxes, declared with the other world calls in
// game/WorldCalls.h).

#include "foundation/core/KeyedNode.h"

class CFileStream;
class CItemBag;

class CItemBoxNode : public CKeyedNode {
 public:
  CItemBoxNode(int key, CItemBag* bag);
  // Deletes its bag; the base deletes the rest of the chain.
  ~CItemBoxNode() override;
  // A new empty box bag for loading: empty name, capacity 0, box flag set.
  CSavable* NewPayload() const override;
  CListNode* NewNode() const override { return new CItemBoxNode(0, nullptr); }

  CItemBag* GetBag() const;
};

// The registry's head; null when there is no box.
extern CItemBoxNode* g_ItemBoxes;

// Deletes every box at shutdown; the reset's ClearItemBoxes does the same
// under its own name, which the flow's tests watch.
void DeleteItemBoxes();
// The box under the key, or null.
CItemBag* FindItemBox(int key);
// A new box for a key of 1 or more that no box has; false (nothing changed)
// otherwise.
bool CreateItemBox(int key, const char* name, int capacity);
// The save block: the has-boxes word, then the box records in key order.
// Loading expects an empty registry and takes the stored order as it is; on
// false the registry stays empty.
bool LoadItemBoxes(CFileStream& stream);
bool SaveItemBoxes(CFileStream& stream);
