#pragma once
// The base of every singly linked chain of the system: record tables and
// their link lists, a character's equipment and items, the registries, the
// script engine's symbol and statement lists. Every node owns the node after
// it, so deleting a list's head deletes the whole list.
//
// Chains come from files that may have been crafted, so nothing here recurses
// once per node: destruction, counting, loading and saving are loops. A node
// class supplies only its own record (LoadRecord/SaveRecord, each starting
// with this base's has-next word) and a blank node of its class (NewNode);
// Load and Save on a head walk the whole run.
//
// The list operations take the head as a pointer, because a list may be
// empty and a member call through a null head is not allowed.

#include <cstdint>

class CFileStream;

class CListNode {
 public:
  CListNode() = default;
  // Deletes the rest of the chain, one node at a time.
  virtual ~CListNode();
  CListNode(const CListNode&) = delete;
  CListNode& operator=(const CListNode&) = delete;

  // The order Sort uses: negative when this node belongs before the other.
  // The base finds every pair equal.
  virtual int Compare(const CListNode& other) const;
  // A new copy of this node; null for classes that are not copied.
  virtual CListNode* Clone() const;
  // Reads the whole run of records that starts with this node's, creating
  // each following node with NewNode; a chain that followed this node before
  // is deleted. On false the nodes read so far stay linked and are safe to
  // delete.
  virtual bool Load(CFileStream& stream);
  // Writes the records of this node and every node after it.
  virtual bool Save(CFileStream& stream);

  // The node's own record. The base reads or writes the has-next word: on
  // saving 1 when another node follows, else 0. Derived classes call the base
  // first and then read or write their fields, stopping at the first failure.
  virtual bool LoadRecord(CFileStream& stream);
  virtual bool SaveRecord(CFileStream& stream);
  // A blank node of this node's class, to load the next record into; null
  // when this class cannot continue a chain from a file.
  virtual CListNode* NewNode() const;

  CListNode* GetNext() const { return next_; }
  // Links a node (and its chain) behind this one; the old next is not deleted.
  void SetNext(CListNode* next) { next_ = next; }
  // Unlinks and returns the rest of the chain, which the caller then owns.
  CListNode* TakeNext() {
    CListNode* rest = next_;
    next_ = nullptr;
    return rest;
  }
  // Whether the has-next word last read for this node said another follows.
  bool HasNextRecord() const { return hasNext_ != 0; }

  // The number of nodes; 0 for a null head.
  static int Count(const CListNode* head);
  // Links node, with whatever follows it, behind the last node; returns the
  // head, which is node itself for an empty list.
  static CListNode* Append(CListNode* head, CListNode* node);
  // The node at a 0-based index; null when out of range or head is null.
  static CListNode* GetAt(CListNode* head, int index);
  // Unlinks and deletes the node at the index alone; returns the new head.
  // An index out of range leaves the list as it was.
  static CListNode* RemoveAt(CListNode* head, int index);
  // Merge sort of the nodes from *head up to (not including) end by Compare;
  // *head receives the new first node and the last sorted node ends the
  // chain. Nodes that compare equal come out in the reverse of their order
  // before: the merge takes the first half's node only when it compares
  // below the second's. Recursion is about log2 of the length deep.
  static void Sort(CListNode** head, CListNode* end);

  // An owner's list as its files hold it: a word that says whether the list
  // has any node, then the run of records.
  static bool SaveList(CFileStream& stream, CListNode* head);
  // Reads such a list, creating its head with makeHead when the word says it
  // has nodes. On false *head is null and nothing read is kept.
  template <class Node, class MakeHead>
  static bool LoadList(CFileStream& stream, Node** head, MakeHead makeHead);

 private:
  static bool ReadHasListWord(CFileStream& stream, bool* hasList);

  CListNode* next_ = nullptr;
  // The has-next word as read; kept apart from next_ so that a failed load
  // never leaves a number where a pointer belongs.
  std::int32_t hasNext_ = 0;
};

template <class Node, class MakeHead>
bool CListNode::LoadList(CFileStream& stream, Node** head, MakeHead makeHead) {
  *head = nullptr;
  bool hasList = false;
  if (!ReadHasListWord(stream, &hasList)) return false;
  if (!hasList) return true;
  Node* first = makeHead();
  if (!first->Load(stream)) {
    delete first;
    return false;
  }
  *head = first;
  return true;
}
