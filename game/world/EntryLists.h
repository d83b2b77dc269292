#pragma once
// Loading the record-pointer lists of a character and of a bag: the chain is
// read in one loop, then every node's stored id is resolved against its
// table. A node whose id names no record of the loaded scenario is dropped,
// so the rest of the world never meets an entry without its record.

#include "foundation/core/EntryRefNode.h"
#include "foundation/core/ListNode.h"
#include "scenario/ScenarioTable.h"

// Keeps the nodes for which keep(node) is true, in order, and deletes the
// others; returns the new head. keep may also finish the node (resolve it).
template <class Node, class Keep>
Node* FilterEntries(Node* head, Keep keep) {
  Node* first = nullptr;
  Node* last = nullptr;
  Node* node = head;
  while (node) {
    Node* next = static_cast<Node*>(node->TakeNext());
    if (keep(node)) {
      if (last) {
        last->SetNext(node);
      } else {
        first = node;
      }
      last = node;
    } else {
      delete node;
    }
    node = next;
  }
  return first;
}

// A has-list word and the chain, each id resolved in the table and the
// unknown ones dropped. On false *head is null and nothing read is kept.
template <class Node>
bool LoadEntryList(CFileStream& stream, Node** head, ScenarioTable table) {
  if (!CListNode::LoadList(stream, head, [] { return new Node(); })) return false;
  CNamedNode* tableHead = ScenarioTableHead(table);
  *head = FilterEntries(*head, [tableHead](Node* node) { return node->Resolve(tableHead) != nullptr; });
  return true;
}

// Deletes a list and nulls its head.
template <class Node>
void DeleteList(Node*& head) {
  delete head;
  head = nullptr;
}
