/*
 * Supplies the program's node classes and runs per-file work over the tree from this folder down.
 * Saving and loading variables use the same pre-order walk, so sections are read back in the order
 * they were written as long as the tree keeps its shape and order.
 */
#include "script/runtime/ScriptFolder.h"

#include "script/runtime/SourceFile.h"

CScriptFolderNode* CScriptFolder::NewSubFolder(const char* name) { return new CScriptFolder(this, name); }

CScriptFileNode* CScriptFolder::NewFile(const char* name) { return new CSourceFile(this, name); }

namespace {

// Every file of the program's tree is a CSourceFile.
template <class F>
void ForEachSourceFile(CScriptFolderNode* root, F visit) {
  WalkScriptTree(root, [](CScriptFolderNode*) {}, [&](CScriptFileNode* f) { visit(static_cast<CSourceFile*>(f)); });
}

}  // namespace

void CScriptFolder::InitVariables() {
  ForEachSourceFile(this, [](CSourceFile* file) { file->InitVariables(); });
}

void CScriptFolder::FreeVariables() {
  ForEachSourceFile(this, [](CSourceFile* file) { file->FreeVariables(); });
}

bool CScriptFolder::SaveVariables(CFileStream& stream, int kind) {
  bool written = true;
  // Save stands before the && so that later sections are still attempted after a failure, while
  // the result stays false.
  WalkScriptTree(
      this, [&](CScriptFolderNode* folder) { written = CString(folder->GetName()).Save(stream) && written; },
      [&](CScriptFileNode* file) { written = static_cast<CSourceFile*>(file)->SaveVariables(stream, kind) && written; });
  return written;
}

void CScriptFolder::LoadVariables(CFileStream& stream, int kind) {
  // A folder's name is matched before any entry below it is read.
  WalkScriptTree(
      this, [&](CScriptFolderNode* folder) { ExpectSectionName(stream, folder->GetName()); },
      [&](CScriptFileNode* file) { static_cast<CSourceFile*>(file)->LoadVariables(stream, kind); });
}
