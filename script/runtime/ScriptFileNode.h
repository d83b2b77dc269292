#pragma once
// The tree of script sources: folders and files with their names, their
// parent folder and their paths. A folder owns its first sub-folder and its
// first file; every entry owns the sibling after it, so destroying the root
// destroys the whole tree.

#include <vector>

#include "foundation/core/CString.h"
#include "foundation/core/ListNode.h"

class CScriptFolderNode;

class CScriptFileNode : public CListNode {
 public:
  CScriptFileNode(CScriptFolderNode* parent, const char* name) : name_(name), parent_(parent) {}

  virtual bool IsFolder() const { return false; }
  virtual void BuildPath() {}

  // The parent folder's path, a backslash and the name; the name alone for
  // an entry without a parent.
  CString GetPath() const;

  const CString& GetName() const { return name_; }
  CScriptFolderNode* GetParent() const { return parent_; }
  void SetParent(CScriptFolderNode* parent) { parent_ = parent; }
  CScriptFileNode* GetNextSibling() const { return static_cast<CScriptFileNode*>(GetNext()); }

 protected:
  CString name_;
  CScriptFolderNode* parent_;
};

class CScriptFolderNode : public CScriptFileNode {
 public:
  // The path is built at once.
  CScriptFolderNode(CScriptFolderNode* parent, const char* name);
  // Destroys the sub-folders and files with everything below them, in a
  // loop however deep the tree is.
  ~CScriptFolderNode() override;

  bool IsFolder() const override { return true; }
  // With a parent: the parent's path, a backslash and the name; else the name.
  void BuildPath() override;

  // New entries whose parent is this folder; the caller links them in.
  virtual CScriptFolderNode* NewSubFolder(const char* name) { return new CScriptFolderNode(this, name); }
  virtual CScriptFileNode* NewFile(const char* name) { return new CScriptFileNode(this, name); }

  const CString& GetFolderPath() const { return path_; }
  CScriptFolderNode* GetFirstFolder() const { return firstFolder_; }
  CScriptFileNode* GetFirstFile() const { return firstFile_; }
  // Links the first entry of a chain; the has-word follows the pointer.
  void SetFirstFolder(CScriptFolderNode* folder) {
    firstFolder_ = folder;
    hasFolders_ = folder != nullptr ? 1 : 0;
  }
  void SetFirstFile(CScriptFileNode* file) {
    firstFile_ = file;
    hasFiles_ = file != nullptr ? 1 : 0;
  }

 protected:
  CString path_;
  int hasFolders_ = 0;
  CScriptFolderNode* firstFolder_ = nullptr;
  int hasFiles_ = 0;
  CScriptFileNode* firstFile_ = nullptr;
};

// Visits the tree below root in pre-order: a folder, then each of its
// sub-folders' trees in list order, then each of its files in list order.
// An explicit stack keeps the native stack flat however deep the tree is.
template <class FolderVisit, class FileVisit>
void WalkScriptTree(CScriptFolderNode* root, FolderVisit onFolder, FileVisit onFile) {
  std::vector<CScriptFileNode*> pending;
  std::vector<CScriptFileNode*> children;
  if (root != nullptr) pending.push_back(root);
  while (!pending.empty()) {
    CScriptFileNode* node = pending.back();
    pending.pop_back();
    if (!node->IsFolder()) {
      onFile(node);
      continue;
    }
    auto* folder = static_cast<CScriptFolderNode*>(node);
    onFolder(folder);
    children.clear();
    for (CScriptFileNode* f = folder->GetFirstFolder(); f != nullptr; f = f->GetNextSibling()) children.push_back(f);
    for (CScriptFileNode* f = folder->GetFirstFile(); f != nullptr; f = f->GetNextSibling()) children.push_back(f);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}
