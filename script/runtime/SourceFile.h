#pragma once
// One source file of the compiled program: its text and line index, its
// file-level variables and static functions, and their cell tables.

#include "foundation/core/CString.h"
#include "script/runtime/ScriptMemory.h"

class CLineIndex;
class CVariable;
class CScriptFunction;

class CSourceFile {
 public:
  explicit CSourceFile(const CString& name);
  ~CSourceFile();
  CSourceFile(const CSourceFile&) = delete;
  CSourceFile& operator=(const CSourceFile&) = delete;

  // Takes a copy of the text and builds its line index.
  void SetText(const char* text);
  const char* GetText() const { return text_; }
  const CString& GetName() const { return name_; }

  // The line of a position in this file's text; 0 without a line index.
  int LineOf(const char* position) const;

  // Append with the next slot (file variables) and return the symbol.
  CVariable* AddFileVariable(CVariable* variable, const char* position);
  CScriptFunction* AddStaticFunction(CScriptFunction* function, const char* position);
  CVariable* FindFileVariable(const CString& name) const;
  CScriptFunction* FindStaticFunction(const CString& name) const;

  // Makes this file's static-local and file-variable tables levels 1 and 2
  // of g_VariableTables.
  void InstallTables();
  void SetFileVariableTable(ScriptAddr* table) { fileVariableTable_ = table; }
  void SetStaticLocalTable(ScriptAddr* table) { staticLocalTable_ = table; }

 private:
  CString name_;
  CLineIndex* lineIndex_ = nullptr;
  char* text_ = nullptr;
  int fileVariableCount_ = 0;
  CVariable* fileVariables_ = nullptr;
  ScriptAddr* fileVariableTable_ = nullptr;
  ScriptAddr* staticLocalTable_ = nullptr;
  int staticFunctionCount_ = 0;
  CScriptFunction* staticFunctions_ = nullptr;
};
