/*
 * Builds the paths of tree entries and tears a folder's tree down without recursion. A folder's
 * path is computed from its parent's stored path, so the parent's must be current first.
 */
#include "script/runtime/ScriptFileNode.h"

CString CScriptFileNode::GetPath() const {
  if (parent_ == nullptr) return name_;
  return parent_->GetFolderPath() + CString("\\") + name_;
}

CScriptFolderNode::CScriptFolderNode(CScriptFolderNode* parent, const char* name) : CScriptFileNode(parent, name) {
  BuildPath();
}

void CScriptFolderNode::BuildPath() {
  // SetParent leaves path_ as it was; BuildPath has to run again after it.
  path_ = parent_ != nullptr ? parent_->GetFolderPath() + CString("\\") + name_ : name_;
}

CScriptFolderNode::~CScriptFolderNode() {
  // Every entry below is taken out of the tree and deleted with no children
  // and no sibling left, so no destructor recurses.
  std::vector<CScriptFileNode*> pending{firstFolder_, firstFile_};
  firstFolder_ = nullptr;
  firstFile_ = nullptr;
  while (!pending.empty()) {
    CScriptFileNode* node = pending.back();
    pending.pop_back();
    while (node != nullptr) {
      // Detached first because an entry owns the sibling after it: deleting it still linked would
      // destroy the rest of the chain.
      auto* next = static_cast<CScriptFileNode*>(node->TakeNext());
      if (node->IsFolder()) {
        auto* folder = static_cast<CScriptFolderNode*>(node);
        pending.push_back(folder->firstFolder_);
        pending.push_back(folder->firstFile_);
        folder->firstFolder_ = nullptr;
        folder->firstFile_ = nullptr;
      }
      delete node;
      node = next;
    }
  }
}
