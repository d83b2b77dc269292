#pragma once
// The base of every link list between scenario tables: each node refers to
// one record of another table by id, resolved to a pointer after loading.
// A link class supplies Clone (a copy made with its copy constructor),
// NewNode (a blank link of its class) and TargetTable (the head of the table
// it points into); loading, saving, copying and resolving a whole list are
// loops here, so a list of any length from a file keeps the stack flat.

#include "foundation/core/IdRef.h"
#include "foundation/core/ListNode.h"
#include "foundation/core/NamedNode.h"

class CLinkNode : public CListNode {
 public:
  CLinkNode() = default;
  // Copies the id and the resolved target, and the rest of the other node's
  // chain, node by node through Clone. Copying a list's head copies it all.
  CLinkNode(const CLinkNode& other);

  CListNode* Clone() const override = 0;
  CListNode* NewNode() const override = 0;
  // The head of the scenario table that this class of link points into.
  virtual CNamedNode* TargetTable() const = 0;

  // The record: has-next word, then the target's id.
  bool LoadRecord(CFileStream& stream) override { return LoadId(stream); }
  bool SaveRecord(CFileStream& stream) override { return SaveId(stream); }
  bool LoadId(CFileStream& stream);
  bool SaveId(CFileStream& stream);

  // Resolves the reference of this node and of every node after it.
  void ResolveAll();

  CIdRef& Ref() { return ref_; }
  const CIdRef& Ref() const { return ref_; }
  CLinkNode* GetNextLink() const { return static_cast<CLinkNode*>(GetNext()); }

  // On a list's head: the first node linked to target, with its position in
  // outIndex. Null, outIndex untouched, for a null target or no match.
  static CLinkNode* FindByTarget(CLinkNode* head, const CNamedNode* target, int* outIndex = nullptr);

  // Lists the linked records' names in a message window, each piece pushed
  // with window->PushString(text, scenario.GetTextColor(), 0): a separator
  // before every node once a name has been written (unresolved nodes too),
  // the target's name for each resolved node, and "-" when no name was
  // written at all. The window and scenario types belong to the game world
  // and the scenario database, which is why this is a template.
  template <class Window, class Scenario>
  static void WriteTargetNames(const CLinkNode* head, Window* window, const Scenario& scenario,
                               const char* separator);

 private:
  CIdRef ref_;
};

template <class Window, class Scenario>
void CLinkNode::WriteTargetNames(const CLinkNode* head, Window* window, const Scenario& scenario,
                                 const char* separator) {
  const auto colour = scenario.GetTextColor();
  bool written = false;
  for (const CLinkNode* node = head; node; node = node->GetNextLink()) {
    if (written) window->PushString(separator, colour, 0);
    if (const CNamedNode* target = node->ref_.GetTarget()) {
      window->PushString(target->GetName().GetText(), colour, 0);
      written = true;
    }
  }
  if (!written) window->PushString("-", colour, 0);
}
