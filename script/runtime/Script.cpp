#include "script/runtime/Script.h"

#include <cstdarg>

#include "foundation/core/Format.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"

CScriptFunction* g_BuiltinFunctions = nullptr;
int g_BuiltinFunctionCount = 0;
CScript* g_CurrentScript = nullptr;
CSourceFile* g_CurrentSourceFile = nullptr;
CString g_CurrentFileName;
std::FILE* g_CompileLog = nullptr;

CScript::~CScript() {
  DeleteIfLive(variables_);
  DeleteIfLive(functions_);
  DeleteIfLive(mapFunctions_);
}

CVariable* CScript::AddGlobalVariable(CVariable* variable, const char* position) {
  return AppendSymbol(variables_, variableCount_, variable);
}

CScriptFunction* CScript::AddFunction(CScriptFunction* function, const char* position) {
  return AppendSymbol(functions_, functionCount_, function);
}

CScriptFunction* CScript::AddMapFunction(CScriptFunction* function, const char* position) {
  return AppendSymbol(mapFunctions_, mapFunctionCount_, function);
}

CVariable* CScript::FindGlobalVariable(const CString& name) const {
  return FindNamed(variables_, name);
}

CScriptFunction* CScript::FindFunction(const CString& name) const {
  if (CScriptFunction* found = FindNamed(functions_, name)) return found;
  return FindNamed(g_BuiltinFunctions, name);
}

CScriptFunction* CScript::FindMapFunction(const CString& name) const {
  return FindNamed(mapFunctions_, name);
}

int ReportScriptError(const char* position, const char* format, ...) {
  if (g_CompileLog == nullptr) return 0;
  va_list args;
  va_start(args, format);
  FormatInto(GetFormatBuffer(), kFormatBufferSize, format, args);
  va_end(args);
  int line = g_CurrentSourceFile == nullptr ? 0 : g_CurrentSourceFile->LineOf(position);
  std::fprintf(g_CompileLog, "%s\nLine: %d\n", g_CurrentFileName.GetText(), line);
  return std::fputs(GetFormatBuffer(), g_CompileLog);
}
