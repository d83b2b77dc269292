#include "foundation/core/LinkNode.h"

#include "foundation/core/FileStream.h"

namespace {

// Set just before the copy constructor clones a node behind the one it
// copies. The copy constructor that runs inside that Clone takes the flag
// and copies its own node alone, so a list is copied in one loop instead of
// one nested call per node. Copies made after it (a derived class's own
// lists) see the flag cleared and copy their lists whole.
bool g_CopyNodeAlone = false;

CListNode* CloneAlone(const CListNode& node) {
  g_CopyNodeAlone = true;
  CListNode* copy = nullptr;
  try {
    copy = node.Clone();
  } catch (...) {
    g_CopyNodeAlone = false;
    throw;
  }
  g_CopyNodeAlone = false;
  return copy;
}

}  // namespace

CLinkNode::CLinkNode(const CLinkNode& other) : CListNode(), ref_(other.ref_) {
  if (g_CopyNodeAlone) {
    g_CopyNodeAlone = false;
    return;
  }
  CListNode* tail = this;
  for (const CListNode* node = other.GetNext(); node; node = node->GetNext()) {
    CListNode* copy = CloneAlone(*node);
    if (!copy) break;
    tail->SetNext(copy);
    tail = copy;
  }
}

bool CLinkNode::LoadId(CFileStream& stream) { return CListNode::LoadRecord(stream) && ref_.Load(stream); }

bool CLinkNode::SaveId(CFileStream& stream) { return CListNode::SaveRecord(stream) && ref_.Save(stream); }

void CLinkNode::ResolveAll() {
  for (CLinkNode* node = this; node; node = node->GetNextLink()) node->ref_.Resolve(node->TargetTable());
}

CLinkNode* CLinkNode::FindByTarget(CLinkNode* head, const CNamedNode* target, int* outIndex) {
  if (!target) return nullptr;
  int index = 0;
  for (CLinkNode* node = head; node; node = node->GetNextLink(), ++index) {
    if (node->ref_.GetTarget() == target) {
      if (outIndex) *outIndex = index;
      return node;
    }
  }
  return nullptr;
}
