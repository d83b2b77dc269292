/*
 * Keeps the program-wide symbols and their cells, and writes the compile messages. A new symbol
 * passes CheckRedefinition before it joins one of the three lists, so variables, functions and map
 * functions share one set of names with the built-ins. InitVariables builds programTable_, which
 * saving and loading index by a variable's slot. Both walk the folder tree, the marker and then
 * the variable list, so a change to the order in one must be made in the other.
 */
#include "script/runtime/Script.h"

#include <cstdarg>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Format.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"

CScript* g_CurrentScript = nullptr;
CSourceFile* g_CurrentSourceFile = nullptr;
CString g_CurrentFileName;
std::FILE* g_CompileLog = nullptr;

CScript::~CScript() {
  DeleteIfLive(variables_.head);
  DeleteIfLive(functions_.head);
  DeleteIfLive(mapFunctions_.head);
  delete rootFolder_;
}

void CScript::SetRootFolder(CScriptFolder* root) {
  // Setting the tree already held must not delete it, or rootFolder_ would dangle.
  if (root != rootFolder_) delete rootFolder_;
  rootFolder_ = root;
}

CSymbol* CScript::CheckRedefinition(CSymbol* symbol, const char* position) {
  const CString& name = symbol->GetName();
  CSymbol* found = variables_.Find(name);
  if (found == nullptr) found = functions_.Find(name);
  if (found == nullptr) found = mapFunctions_.Find(name);
  if (found != nullptr) {
    // Files compare by pointer, so two symbols without a file count as being in the same one.
    if (found->GetFile() == symbol->GetFile()) {
      ReportScriptError(position, kError1006, name.GetText());
    } else {
      CString path = found->GetFile() != nullptr ? found->GetFile()->GetPath() : CString();
      ReportScriptError(position, kError1007, name.GetText(), path.GetText());
    }
    return found;
  }
  // Reached only when the program itself has no such name, so a clash gives one message.
  found = FindBuiltinFunction(name);
  if (found != nullptr) ReportScriptError(position, kError1008, name.GetText());
  return found;
}

CVariable* CScript::AddGlobalVariable(CVariable* variable, const char* position) {
  // A refused symbol is neither appended nor deleted here; it stays with the caller.
  if (CheckRedefinition(variable, position) != nullptr) return nullptr;
  return variables_.Append(variable);
}

CScriptFunction* CScript::AddFunction(CScriptFunction* function, const char* position) {
  if (CheckRedefinition(function, position) != nullptr) return nullptr;
  return functions_.Append(function);
}

CScriptFunction* CScript::AddMapFunction(CScriptFunction* function, const char* position) {
  if (CheckRedefinition(function, position) != nullptr) return nullptr;
  return mapFunctions_.Append(function);
}

CScriptFunction* CScript::FindFunction(const CString& name) const {
  if (CScriptFunction* found = functions_.Find(name)) return found;
  return FindBuiltinFunction(name);
}

void CScript::InitVariables() {
  FreeVariables();
  if (rootFolder_ != nullptr) rootFolder_->InitVariables();
  programTable_ = AllocVariableTable(variables_, kScopeProgram);
  initialised_ = true;
}

void CScript::FreeVariables() {
  // Lets InitVariables call this unconditionally, even the first time.
  if (!initialised_) return;
  if (rootFolder_ != nullptr) rootFolder_->FreeVariables();
  FreeVariableTable(variables_, programTable_, kScopeProgram);
  initialised_ = false;
}

bool CScript::SaveVariables(CFileStream& stream, int kind) {
  bool written = rootFolder_ == nullptr || rootFolder_->SaveVariables(stream, kind);
  // Save stands left of && so that it runs even after an earlier failure; swapped, a failed write
  // would skip the marker and shift what follows.
  written = CString(kGlobalScopeMarker).Save(stream) && written;
  for (CVariable* v = variables_.head; v != nullptr; v = v->GetNextVariable()) {
    ScriptAddr block = programTable_ != nullptr ? programTable_[v->GetSlot()] : 0;
    written = v->SaveValue(stream, kind, block) && written;
  }
  return written;
}

void CScript::LoadVariables(CFileStream& stream, int kind) {
  if (rootFolder_ != nullptr) rootFolder_->LoadVariables(stream, kind);
  CString marker;
  // The marker compares byte for byte; a record that cannot be read is empty.
  if (!marker.Load(stream) || marker != CString(kGlobalScopeMarker)) throw CScriptLoadErrorHandler();
  // Values are matched by list order alone.
  for (CVariable* v = variables_.head; v != nullptr; v = v->GetNextVariable()) {
    ScriptAddr block = programTable_ != nullptr ? programTable_[v->GetSlot()] : 0;
    v->LoadValue(stream, kind, block);
  }
}

int ReportScriptError(const char* position, const char* format, ...) {
  if (g_CompileLog == nullptr) return 0;
  va_list args;
  va_start(args, format);
  FormatInto(GetFormatBuffer(), kFormatBufferSize, format, args);
  va_end(args);
  // The position must point into the current source file, whose LineOf turns it into a line.
  int line = g_CurrentSourceFile == nullptr ? 0 : g_CurrentSourceFile->LineOf(position);
  std::fprintf(g_CompileLog, "%s\nLine: %d\n", g_CurrentFileName.GetText(), line);
  // The text is already formatted, so fputs keeps a % in a name from being read as a conversion.
  return std::fputs(GetFormatBuffer(), g_CompileLog);
}
