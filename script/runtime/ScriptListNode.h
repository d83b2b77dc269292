#pragma once
// A list entry that is also a registered script object (symbols, call
// arguments). Destroying one deletes the rest of its chain, in a loop and
// only while each next entry is still recorded: an entry that the registry
// sweep already deleted is left alone, and so is everything behind it.

#include "foundation/core/ListNode.h"
#include "script/runtime/ScriptObject.h"

class CScriptListNode : public CListNode, public CScriptObject {
 public:
  CScriptListNode() = default;
  ~CScriptListNode() override;

  // The entry after this one. CListNode is the first base, so both share one
  // address; the conversion reads nothing, which matters because the next
  // entry may already be gone.
  CScriptListNode* GetNextEntry() const { return reinterpret_cast<CScriptListNode*>(GetNext()); }
};

// An owner's chain with its tail and count, so that appending costs the same
// however long the chain is (a crafted program may make it very long).
template <class T>
struct CTailList {
  T* head = nullptr;
  T* tail = nullptr;
  int count = 0;

  T* Append(T* node) {
    if (tail == nullptr) head = node;
    else tail->SetNext(node);
    tail = node;
    ++count;
    return node;
  }
};
