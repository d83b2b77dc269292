#include "script/runtime/SourceFile.h"

#include <cstring>

#include "script/runtime/LineIndex.h"
#include "script/runtime/ScriptFunction.h"

CSourceFile::CSourceFile(const CString& name) : name_(name) {}

CSourceFile::~CSourceFile() {
  delete lineIndex_;
  delete[] text_;
  DeleteIfLive(fileVariables_);
  DeleteIfLive(staticFunctions_);
}

void CSourceFile::SetText(const char* text) {
  delete lineIndex_;
  delete[] text_;
  std::size_t length = std::strlen(text);
  text_ = new char[length + 1];
  std::memcpy(text_, text, length + 1);
  lineIndex_ = new CLineIndex(text_);
}

int CSourceFile::LineOf(const char* position) const {
  return lineIndex_ == nullptr ? 0 : lineIndex_->LineOf(position);
}

CVariable* CSourceFile::AddFileVariable(CVariable* variable, const char* position) {
  return AppendSymbol(fileVariables_, fileVariableCount_, variable);
}

CScriptFunction* CSourceFile::AddStaticFunction(CScriptFunction* function, const char* position) {
  return AppendSymbol(staticFunctions_, staticFunctionCount_, function);
}

CVariable* CSourceFile::FindFileVariable(const CString& name) const {
  return FindNamed(fileVariables_, name);
}

CScriptFunction* CSourceFile::FindStaticFunction(const CString& name) const {
  return FindNamed(staticFunctions_, name);
}

void CSourceFile::InstallTables() {
  g_VariableTables[kScopeStaticLocal] = staticLocalTable_;
  g_VariableTables[kScopeFile] = fileVariableTable_;
}
