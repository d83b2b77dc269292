#pragma once
// The tree of script sources: folders and files with their names, their
// parent folder and their paths. A folder owns its first sub-folder and its
// first file; every entry owns the sibling after it, so destroying the root
// destroys the whole tree.
//
// Records in the archive begin with a prefix: a file's has-next word and
// name, a folder's also its path. The derived classes continue a record with
// their body (LoadBody, SaveBody); the list node's Load and Save walk the
// sibling chain in a loop.

#include <cstdint>
#include <vector>

#include "foundation/core/CString.h"
#include "foundation/core/ListNode.h"

class CScriptFolderNode;

class CScriptFileNode : public CListNode {
 public:
  CScriptFileNode(CScriptFolderNode* parent, const char* name) : name_(name), parent_(parent) {}

  // Name order without regard to case (CompareEntryNames).
  int Compare(const CListNode& other) const override;
  // A new, empty entry of the same class; the caller sets its parent.
  CListNode* Clone() const override;
  // The record prefix: the has-next word and the name.
  bool LoadFields(CFileStream& stream);
  bool SaveFields(CFileStream& stream);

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
  // The whole record: the prefix, then the body.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  // The next sibling: a clone with the same parent.
  CListNode* NewNode() const override;
  // What a derived class stores behind the prefix; nothing here.
  virtual bool LoadBody(CFileStream&) { return true; }
  virtual bool SaveBody(CFileStream&) { return true; }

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

  // Deeper sub-folders than this make an archive damaged.
  static constexpr int kMaxDepth = 256;

  CListNode* Clone() const override;
  // The file-node prefix, then the path; a stored path replaces the built one.
  bool LoadFields(CFileStream& stream);
  bool SaveFields(CFileStream& stream);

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
  // Links an entry (with its chain) behind the last sub-folder or file.
  void AddSubFolder(CScriptFolderNode* folder);
  void AddFile(CScriptFileNode* file);
  // Sorts this folder's sub-folders and files by Compare.
  void SortEntries();
  // The number of folders above this one.
  int GetDepth() const;

 protected:
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  // The sub-folders, then the files, each behind its has-word.
  bool LoadBody(CFileStream& stream) override;
  bool SaveBody(CFileStream& stream) override;

  CString path_;
  std::int32_t hasFolders_ = 0;
  CScriptFolderNode* firstFolder_ = nullptr;
  std::int32_t hasFiles_ = 0;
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
