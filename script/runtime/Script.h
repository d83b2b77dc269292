#pragma once
// The compiled script program, its symbol lookups, the compiler context and
// the one reporter of compile errors and warnings.

#include <cstdio>

#include "foundation/core/CString.h"
#include "script/runtime/ScriptMemory.h"

class CVariable;
class CScriptFunction;
class CSourceFile;

class CScript {
 public:
  CScript() = default;
  ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // Append with the next slot (variables) and return the symbol.
  CVariable* AddGlobalVariable(CVariable* variable, const char* position);
  CScriptFunction* AddFunction(CScriptFunction* function, const char* position);
  CScriptFunction* AddMapFunction(CScriptFunction* function, const char* position);

  // First exact, case-sensitive match.
  CVariable* FindGlobalVariable(const CString& name) const;
  // The program's non-static functions, then the built-ins.
  CScriptFunction* FindFunction(const CString& name) const;
  CScriptFunction* FindMapFunction(const CString& name) const;

 private:
  int variableCount_ = 0;
  CVariable* variables_ = nullptr;
  int functionCount_ = 0;
  CScriptFunction* functions_ = nullptr;
  int mapFunctionCount_ = 0;
  CScriptFunction* mapFunctions_ = nullptr;
};

// The chain of built-in function symbols and their count.
extern CScriptFunction* g_BuiltinFunctions;
extern int g_BuiltinFunctionCount;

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
