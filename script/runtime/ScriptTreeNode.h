#pragma once
// The tree of script source folders and files, in the archive and in the
// compiled program. A file node has a name and a parent folder; a folder node
// also has its path, its first sub-folder and its first file. The siblings of
// one folder form a chain through the list-node link, and every entry owns the
// sibling after it, so destroying the root destroys the whole tree.
//
// Records in the archive begin with these prefixes: a file with its has-next
// word and name, a folder also with its path. The derived classes continue a
// record with their own body (a file's text; a folder's sub-folders and files)
// through LoadBody and SaveBody; the list node's Load and Save walk the
// sibling chain in a loop.

#include "foundation/core/CString.h"
#include "foundation/core/ListNode.h"

class CScriptFolderNode;

// Names of folders, files and saved-block sections compared without regard
// to case: ASCII and full-width Latin letters fold to lower case and
// double-byte characters compare as whole characters.
int CompareScriptNames(const char* a, const char* b);

class CScriptFileNode : public CListNode {
 public:
  CScriptFileNode(CScriptFolderNode* parent, const char* name);

  // Name order, see CompareScriptNames.
  int Compare(const CListNode& other) const override;
  // A new, empty entry of the same class; the caller sets its parent.
  CListNode* Clone() const override;
  virtual bool IsFolder() const { return false; }
  virtual void BuildPath() {}

  // The parent folder's path, a backslash and the name; the name alone for
  // an entry without a parent.
  CString GetPath() const;
  // The has-next word and the name.
  bool LoadFields(CFileStream& stream);
  bool SaveFields(CFileStream& stream);

  const CString& GetName() const { return name_; }
  void SetName(const char* name) { name_ = name; }
  CScriptFolderNode* GetParent() const { return parent_; }
  void SetParent(CScriptFolderNode* parent) { parent_ = parent; }
  CScriptFileNode* GetNextNode() const { return static_cast<CScriptFileNode*>(GetNext()); }

 protected:
  // The record: the prefix, then the derived body.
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
  // Deeper sub-folders than this make an archive damaged.
  static constexpr int kMaxDepth = 256;

  CScriptFolderNode(CScriptFolderNode* parent, const char* name);
  ~CScriptFolderNode() override;

  CListNode* Clone() const override;
  bool IsFolder() const override { return true; }
  // With a parent: the parent's path, a backslash and the name; else the name.
  void BuildPath() override;
  // New entries with this folder as parent, not linked in.
  virtual CScriptFolderNode* NewSubFolder(const char* name) const;
  virtual CScriptFileNode* NewFile(const char* name) const;

  // The file-node prefix, then the path (a stored path replaces the built one).
  bool LoadFields(CFileStream& stream);
  bool SaveFields(CFileStream& stream);

  // Links an entry (and its chain) at the end of the sub-folders or files.
  void AddSubFolder(CScriptFolderNode* folder);
  void AddFile(CScriptFileNode* file);
  // Sorts the sub-folders and the files by name, not their contents.
  void SortEntries();

  const CString& GetFolderPath() const { return path_; }
  CScriptFolderNode* GetFirstFolder() const { return firstFolder_; }
  CScriptFileNode* GetFirstFile() const { return firstFile_; }
  CScriptFolderNode* GetNextFolder() const { return static_cast<CScriptFolderNode*>(GetNext()); }
  // The number of folders above this one.
  int GetDepth() const;

 protected:
  // The folder's own prefix, then its body.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  // Sub-folders first, then files, each behind its has-list word.
  bool LoadBody(CFileStream& stream) override;
  bool SaveBody(CFileStream& stream) override;

  CString path_;
  std::int32_t hasFolders_ = 0;
  CScriptFolderNode* firstFolder_ = nullptr;
  std::int32_t hasFiles_ = 0;
  CScriptFileNode* firstFile_ = nullptr;
};
