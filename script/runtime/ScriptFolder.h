#pragma once
// A folder of the compiled program's source tree. Its factory slots make the
// program's own node classes, and it walks its tree for the variable
// storage of every source file and for the folder and file sections of the
// saved variable block.

#include "script/runtime/ScriptFileNode.h"

class CFileStream;
class CSourceFile;

class CScriptFolder : public CScriptFolderNode {
 public:
  CScriptFolder(CScriptFolderNode* parent, const char* name) : CScriptFolderNode(parent, name) {}

  CScriptFolderNode* NewSubFolder(const char* name) override;
  CScriptFileNode* NewFile(const char* name) override;
  CListNode* Clone() const override { return new CScriptFolder(nullptr, ""); }

  // The whole record run of the archive, siblings included.
  bool Read(CFileStream& stream) { return Load(stream); }
  bool Write(CFileStream& stream) { return Save(stream); }
  // Compiles every source file, a folder's sub-folders before its own files
  // (diskFolder: where files without a text are read from, or null).
  void CompileAll(const char* diskFolder);
  // Checks every source file in the same order.
  void CheckAll();

  // Every source file below, sub-folders before a folder's own files.
  void InitVariables();
  void FreeVariables();

  // The folder sections: each folder's name, its sub-folders' sections,
  // then its files' sections (CSourceFile::SaveVariables).
  bool SaveVariables(CFileStream& stream, int kind);
  // Throws CScriptLoadErrorHandler at the first name that does not match;
  // the values read before it stay stored.
  void LoadVariables(CFileStream& stream, int kind);
};
