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
