#pragma once
// One source file of the compiled program: its text and line index, its
// file-level variables (declared static outside functions, scope level 2),
// the static locals of its function bodies (scope level 1), its static
// functions, and the cell tables of its two variable levels.

#include "script/runtime/ScriptFileNode.h"
#include "script/runtime/ScriptFunction.h"

class CLineIndex;
class CFileStream;

class CSourceFile : public CScriptFileNode {
 public:
  CSourceFile(CScriptFolderNode* parent, const char* name);
  // A file outside any folder (its path is its name).
  explicit CSourceFile(const CString& name) : CSourceFile(nullptr, name.GetText()) {}
  // Deletes the line index, the text and the three symbol lists (while
  // recorded); the cell tables are FreeVariables' business.
  ~CSourceFile() override;

  // Takes a copy of the text and builds its line index.
  void SetText(const char* text);
  // Takes a copy of length bytes as they are (a NUL is put behind them); the
  // line index is built when the file is compiled.
  void SetText(const char* bytes, int length);
  CListNode* Clone() const override;

  // Compiles the file: its text, or without one the file of its name below
  // diskFolder (its sub-folders' names in between). A text read from an
  // archive is overwritten once compiled.
  void Compile(const char* diskFolder);
  // Checks the file variables, then the bodies of the static functions.
  void CheckAll();
  const char* GetText() const { return text_; }
  int GetTextLength() const { return textLength_; }
  // The line of a position in this file's text; 0 without a line index.
  int LineOf(const char* position) const;

  // The file's own names: the file variables, then the static functions;
  // a hit is reported as "Error1006". Program-wide names are not searched.
  CSymbol* CheckRedefinition(CSymbol* symbol, const char* position);
  // Append after CheckRedefinition (a file variable's slot is its position);
  // null when the name is taken.
  CVariable* AddFileVariable(CVariable* variable, const char* position);
  CScriptFunction* AddStaticFunction(CScriptFunction* function, const char* position);
  CVariable* FindFileVariable(const CString& name) const { return fileVariables_.Find(name); }
  CScriptFunction* FindStaticFunction(const CString& name) const { return staticFunctions_.Find(name); }

  // The list the static-local stacks of this file's blocks append to.
  CVariableList* GetStaticLocalList() { return &staticLocals_; }
  CVariable* GetFileVariables() const { return fileVariables_.head; }
  CVariable* GetStaticLocals() const { return staticLocals_.head; }
  CScriptFunction* GetStaticFunctions() const { return staticFunctions_.head; }
  ScriptAddr* GetFileVariableTable() const { return fileVariableTable_; }
  ScriptAddr* GetStaticLocalTable() const { return staticLocalTable_; }

  // Allocates and initialises the file variables (their table installed as
  // level 2 meanwhile), then the static locals (level 1).
  void InitVariables();
  // Frees every block and both tables.
  void FreeVariables();
  // Whether levels 1 and 2 of g_VariableTables are this file's tables.
  bool HasTablesInstalled() const {
    return g_VariableTables[kScopeStaticLocal] == staticLocalTable_ && g_VariableTables[kScopeFile] == fileVariableTable_;
  }
  // Makes this file's static-local and file-variable tables levels 1 and 2
  // of g_VariableTables.
  void InstallTables() {
    g_VariableTables[kScopeStaticLocal] = staticLocalTable_;
    g_VariableTables[kScopeFile] = fileVariableTable_;
  }

  // The file's section of the saved variable block: its name, then the
  // values of its file variables of the save class kind.
  bool SaveVariables(CFileStream& stream, int kind);
  // Throws CScriptLoadErrorHandler when the stored name is not this file's.
  void LoadVariables(CFileStream& stream, int kind);

 protected:
  // The text record of the archive.
  bool LoadBody(CFileStream& stream) override;
  bool SaveBody(CFileStream& stream) override;

 private:
  bool ReadFromDisk(const char* diskFolder);

  bool fromArchive_ = false;
  CLineIndex* lineIndex_ = nullptr;
  int textLength_ = 0;
  char* text_ = nullptr;
  CVariableList fileVariables_;
  ScriptAddr* fileVariableTable_ = nullptr;
  CVariableList staticLocals_;
  ScriptAddr* staticLocalTable_ = nullptr;
  CSymbolList<CScriptFunction> staticFunctions_;
};

// Allocates a cell table for a list of variables, installs it as the given
// level of g_VariableTables and initialises every variable (Init(true));
// null for an empty list.
ScriptAddr* AllocVariableTable(const CVariableList& list, int level);
// Frees every variable's block and the table, and clears the level of
// g_VariableTables when it still points at the table.
void FreeVariableTable(const CVariableList& list, ScriptAddr*& table, int level);

// Reads one name record of the saved block and throws
// CScriptLoadErrorHandler unless it names the entry (an empty name never does).
void ExpectSectionName(CFileStream& stream, const CString& name);
