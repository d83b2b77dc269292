/*
 * Keeps the registry as one sorted, owning chain: each node owns its bag, and deleting the head
 * frees every node behind it. Creation, lookup and saving all go through g_ItemBoxes, and loading
 * empties it first.
 */
#include "game/world/ItemBoxes.h"

#include "game/world/ItemBag.h"
#include "game/world/WorldCalls.h"

CItemBoxNode* g_ItemBoxes = nullptr;

CItemBoxNode::CItemBoxNode(int key, CItemBag* bag) : CKeyedNode(key, bag) {}

CItemBoxNode::~CItemBoxNode() { delete GetPayload(); }

CSavable* CItemBoxNode::NewPayload() const {
  // A payload left from an earlier read of this node is replaced.
  delete GetPayload();
  return new CItemBag("", 0, true);
}

CItemBag* CItemBoxNode::GetBag() const { return static_cast<CItemBag*>(GetPayload()); }

CItemBag* FindItemBox(int key) {
  auto* node = static_cast<CItemBoxNode*>(CKeyedNode::FindKey(g_ItemBoxes, key));
  return node ? node->GetBag() : nullptr;
}

bool CreateItemBox(int key, const char* name, int capacity) {
  // Refusing before anything is allocated leaves nothing to free, and keeps out key 0, with which
  // the blank nodes for loading start.
  if (key < 1 || FindItemBox(key)) return false;
  auto* node = new CItemBoxNode(key, new CItemBag(name, capacity, true));
  // The new node may become the first, so the returned head must be stored.
  g_ItemBoxes = static_cast<CItemBoxNode*>(CKeyedNode::InsertSorted(g_ItemBoxes, node));
  return true;
}

namespace {

void DeleteRegistry() {
  delete g_ItemBoxes;
  g_ItemBoxes = nullptr;
}

}  // namespace

void ClearItemBoxes() {
  NoteWorldCall("ClearItemBoxes");
  DeleteRegistry();
}

void DeleteItemBoxes() {
  NoteWorldCall("DeleteItemBoxes");
  DeleteRegistry();
}

bool LoadItemBoxes(CFileStream& stream) {
  DeleteRegistry();
  return CListNode::LoadList(stream, &g_ItemBoxes, [] { return new CItemBoxNode(0, nullptr); });
}

bool SaveItemBoxes(CFileStream& stream) { return CListNode::SaveList(stream, g_ItemBoxes); }
