#pragma once
// The compiled script program: its program-wide variables, functions and
// map functions, the cell table of its program-wide variables, the folder
// tree of its source files; the compiler context; and the one reporter of
// compile errors and warnings.

#include <cstdio>
#include <string>

#include "foundation/core/CString.h"
#include "script/runtime/ScriptFunction.h"

class CFileStream;
class CScriptFolder;
class CSourceFile;

class CScript {
 public:
  CScript() = default;
  // Deletes the symbol lists (while recorded) and the folder tree. The
  // variables must have been freed.
  ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // The symbol already defined under the new symbol's name among the
  // program's variables, functions and map functions ("Error1006" when it
  // belongs to the same source file, "Error1007" with the other file's path
  // otherwise), else among the built-ins ("Error1008"); null when the name
  // is free.
  CSymbol* CheckRedefinition(CSymbol* symbol, const char* position);
  // Append after CheckRedefinition (a variable's slot is its position);
  // null when the name is taken.
  CVariable* AddGlobalVariable(CVariable* variable, const char* position);
  CScriptFunction* AddFunction(CScriptFunction* function, const char* position);
  CScriptFunction* AddMapFunction(CScriptFunction* function, const char* position);

  // First exact, case-sensitive match.
  CVariable* FindGlobalVariable(const CString& name) const { return variables_.Find(name); }
  // The program's non-static functions, then the built-ins.
  CScriptFunction* FindFunction(const CString& name) const;
  CScriptFunction* FindMapFunction(const CString& name) const { return mapFunctions_.Find(name); }

  // Allocates and initialises the variables of every source file (tree
  // order), then the program-wide ones (table installed as level 3).
  // Initialising again first frees what the last time allocated.
  void InitVariables();
  // Frees all of it; nothing while the variables are not initialised.
  void FreeVariables();
  bool AreVariablesInitialised() const { return initialised_; }

  // The saved variable block of a save class (1 localsave, 2 globalsave):
  // the folder and file sections, the marker, the program-wide values.
  // False when any write failed (the bytes written are the same).
  bool SaveVariables(CFileStream& stream, int kind);
  // Reads such a block into the initialised variables; throws
  // CScriptLoadErrorHandler at a folder, file or marker that does not match,
  // leaving the values read before it stored.
  void LoadVariables(CFileStream& stream, int kind);

  // Reads "DATA\Script.dat" of the scenario folder (scrambled with the
  // title), compiles and checks it. Compile messages go to log when one is
  // given (tools and tests); the player gives none. A missing, foreign,
  // wrong-version or damaged archive is shown with ErrorBox and gives false.
  bool LoadScripts(const std::string& scenarioDir, const char* title, std::FILE* log = nullptr);
  // Takes the tree as the program's, compiles every file and checks all.
  void CompileTree(CScriptFolder* root, std::FILE* log, const char* diskFolder = nullptr);
  // The check pass: the tree's files, the program-wide variables, then the
  // bodies of the functions and of the map functions.
  void CheckAll();
  // Runs a non-static void function without parameters (or such a built-in);
  // refusals are shown with ErrorBox and give false.
  bool RunFunction(const CString& name);
  // Runs a map function; false, shown with ErrorBox, when there is none or it
  // cannot run.
  bool RunMapFunction(const CString& name);

  CScriptFolder* GetRootFolder() const { return rootFolder_; }
  // Takes the tree; the old one is deleted.
  void SetRootFolder(CScriptFolder* root);
  CVariable* GetVariables() const { return variables_.head; }
  CScriptFunction* GetFunctions() const { return functions_.head; }
  CScriptFunction* GetMapFunctions() const { return mapFunctions_.head; }
  ScriptAddr* GetProgramTable() const { return programTable_; }

 private:
  CVariableList variables_;
  ScriptAddr* programTable_ = nullptr;
  CSymbolList<CScriptFunction> functions_;
  CSymbolList<CScriptFunction> mapFunctions_;
  CScriptFolder* rootFolder_ = nullptr;
  bool initialised_ = false;
};

// The compiler context.
extern CScript* g_CurrentScript;
extern CSourceFile* g_CurrentSourceFile;
extern CString g_CurrentFileName;
// The compile log; null (the player never opens one) keeps messages silent.
extern std::FILE* g_CompileLog;

// Writes "%s\nLine: %d\n" (the current file name and the position's line) and
// the formatted message to the compile log; nothing when none is open. The
// message is formatted with truncation into the shared buffer, so no text
// can overrun it. The line is 0 without a current source file.
int ReportScriptError(const char* position, const char* format, ...) __attribute__((format(printf, 2, 3)));
