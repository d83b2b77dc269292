// The archive side of the tree nodes: name order, blank clones, and the
// records with their prefixes. Sibling runs are read and written in loops
// by the list node; only sub-folder nesting recurses, and a read refuses
// nesting deeper than kMaxDepth.

#include "foundation/core/FileStream.h"
#include "script/runtime/EntryNameCompare.h"
#include "script/runtime/ScriptFileNode.h"

int CScriptFileNode::Compare(const CListNode& other) const {
  // The cast is unchecked, so the other node must be a CScriptFileNode or a class derived from it.
  return CompareEntryNames(name_.GetText(), static_cast<const CScriptFileNode&>(other).name_.GetText());
}

CListNode* CScriptFileNode::Clone() const { return new CScriptFileNode(nullptr, ""); }

bool CScriptFileNode::LoadFields(CFileStream& stream) { return CListNode::LoadRecord(stream) && name_.Load(stream); }

bool CScriptFileNode::SaveFields(CFileStream& stream) { return CListNode::SaveRecord(stream) && name_.Save(stream); }

bool CScriptFileNode::LoadRecord(CFileStream& stream) { return LoadFields(stream) && LoadBody(stream); }

bool CScriptFileNode::SaveRecord(CFileStream& stream) { return SaveFields(stream) && SaveBody(stream); }

CListNode* CScriptFileNode::NewNode() const {
  // Clone is virtual, so a chain of folders continues with folders. The parent must be set before
  // a folder is loaded, since the nesting check counts along it.
  auto* sibling = static_cast<CScriptFileNode*>(Clone());
  sibling->parent_ = parent_;
  return sibling;
}

CListNode* CScriptFolderNode::Clone() const { return new CScriptFolderNode(nullptr, ""); }

bool CScriptFolderNode::LoadFields(CFileStream& stream) {
  return CScriptFileNode::LoadFields(stream) && path_.Load(stream);
}

bool CScriptFolderNode::SaveFields(CFileStream& stream) {
  return CScriptFileNode::SaveFields(stream) && path_.Save(stream);
}

// Spelled out again although the base reads the same: LoadFields is not virtual, so the inherited
// body would skip the path.
bool CScriptFolderNode::LoadRecord(CFileStream& stream) { return LoadFields(stream) && LoadBody(stream); }

bool CScriptFolderNode::SaveRecord(CFileStream& stream) { return SaveFields(stream) && SaveBody(stream); }

void CScriptFolderNode::AddSubFolder(CScriptFolderNode* folder) {
  SetFirstFolder(static_cast<CScriptFolderNode*>(Append(firstFolder_, folder)));
}

void CScriptFolderNode::AddFile(CScriptFileNode* file) {
  SetFirstFile(static_cast<CScriptFileNode*>(Append(firstFile_, file)));
}

void CScriptFolderNode::SortEntries() {
  // Sort takes the address of a CListNode pointer, which the typed member cannot supply, so a
  // local carries the head and the result is stored back.
  CListNode* folders = firstFolder_;
  Sort(&folders, nullptr);
  SetFirstFolder(static_cast<CScriptFolderNode*>(folders));
  CListNode* files = firstFile_;
  Sort(&files, nullptr);
  SetFirstFile(static_cast<CScriptFileNode*>(files));
}

int CScriptFolderNode::GetDepth() const {
  int depth = 0;
  // A root gives 0; with root, a and b nested in that order, b gives 2.
  for (const CScriptFolderNode* p = parent_; p != nullptr; p = p->GetParent()) ++depth;
  return depth;
}

bool CScriptFolderNode::LoadBody(CFileStream& stream) {
  if (!stream.ReadInt(hasFolders_)) return false;
  if (hasFolders_ != 0) {
    // Tested before the sub-folder is made, which bounds the recursion: a folder at depth 255 may
    // hold one at 256, but a folder at 256 would need 257 and fails.
    if (GetDepth() + 1 > kMaxDepth) return false;
    // Attached before it is loaded, so that after a failed read the partial subtree still belongs
    // to this folder. Its Load also brings in its siblings.
    firstFolder_ = NewSubFolder("");
    if (!firstFolder_->Load(stream)) return false;
  }
  if (!stream.ReadInt(hasFiles_)) return false;
  if (hasFiles_ != 0) {
    firstFile_ = NewFile("");
    if (!firstFile_->Load(stream)) return false;
  }
  return true;
}

bool CScriptFolderNode::SaveBody(CFileStream& stream) {
  // The word is taken from the pointer, not from hasFolders_, so it agrees with what is written
  // behind it.
  if (!stream.WriteInt(firstFolder_ != nullptr ? 1 : 0)) return false;
  if (firstFolder_ != nullptr && !firstFolder_->Save(stream)) return false;
  if (!stream.WriteInt(firstFile_ != nullptr ? 1 : 0)) return false;
  return firstFile_ == nullptr || firstFile_->Save(stream);
}
