/*
 * Keeps a private copy of a source text with a line index over it, and gives the file's variables
 * their storage. Symbols are first collected in lists; InitVariables then builds one cell table
 * for the file variables and one for the static locals, and installs them in g_VariableTables.
 * Saving and loading walk the file variables in list order behind the file's name, so both sides
 * need the same list.
 */
#include "script/runtime/SourceFile.h"

#include <cstring>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "script/runtime/EntryNameCompare.h"
#include "script/runtime/LineIndex.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

CSourceFile::CSourceFile(CScriptFolderNode* parent, const char* name) : CScriptFileNode(parent, name) {}

CSourceFile::~CSourceFile() {
  delete lineIndex_;
  delete[] text_;
  DeleteIfLive(fileVariables_.head);
  DeleteIfLive(staticLocals_.head);
  DeleteIfLive(staticFunctions_.head);
}

void CSourceFile::SetText(const char* text) {
  delete lineIndex_;
  delete[] text_;
  std::size_t length = std::strlen(text);
  text_ = new char[length + 1];
  std::memcpy(text_, text, length + 1);
  textLength_ = static_cast<int>(length);
  // Built over the copy, not the argument, because LineOf is asked about positions inside text_.
  lineIndex_ = new CLineIndex(text_);
}

int CSourceFile::LineOf(const char* position) const {
  return lineIndex_ == nullptr ? 0 : lineIndex_->LineOf(position);
}

CSymbol* CSourceFile::CheckRedefinition(CSymbol* symbol, const char* position) {
  CSymbol* found = fileVariables_.Find(symbol->GetName());
  // Variables and static functions share one set of names, so a function named like a file
  // variable is refused too.
  if (found == nullptr) found = staticFunctions_.Find(symbol->GetName());
  if (found != nullptr) ReportScriptError(position, kError1006, symbol->GetName().GetText());
  return found;
}

CVariable* CSourceFile::AddFileVariable(CVariable* variable, const char* position) {
  if (CheckRedefinition(variable, position) != nullptr) return nullptr;
  return fileVariables_.Append(variable);
}

CScriptFunction* CSourceFile::AddStaticFunction(CScriptFunction* function, const char* position) {
  if (CheckRedefinition(function, position) != nullptr) return nullptr;
  return staticFunctions_.Append(function);
}

ScriptAddr* AllocVariableTable(const CVariableList& list, int level) {
  if (list.count == 0) return nullptr;
  // Zeroed, and installed before the loop: the first variable's Init already runs with the table
  // in place, while slots not reached yet hold 0. An empty list has returned above without
  // touching the level.
  auto* table = new ScriptAddr[list.count]();
  g_VariableTables[level] = table;
  for (CVariable* v = list.head; v != nullptr; v = v->GetNextVariable()) {
    if (v->GetSlot() < 0 || v->GetSlot() >= list.count) continue;
    table[v->GetSlot()] = v->AllocCells();
    v->Init(true);
  }
  return table;
}

void FreeVariableTable(const CVariableList& list, ScriptAddr*& table, int level) {
  // The pointer is cleared at the end, so a second call stops here.
  if (table == nullptr) return;
  for (CVariable* v = list.head; v != nullptr; v = v->GetNextVariable()) {
    if (v->GetSlot() >= 0 && v->GetSlot() < list.count) v->FreeCells(table[v->GetSlot()]);
  }
  // No address of a freed table stays installed.
  if (g_VariableTables[level] == table) g_VariableTables[level] = nullptr;
  delete[] table;
  table = nullptr;
}

void CSourceFile::InitVariables() {
  FreeVariables();  // initialising twice must not leak the first blocks
  // File variables come first, so their cells are already filled when the static locals are
  // initialised.
  fileVariableTable_ = AllocVariableTable(fileVariables_, kScopeFile);
  staticLocalTable_ = AllocVariableTable(staticLocals_, kScopeStaticLocal);
}

void CSourceFile::FreeVariables() {
  FreeVariableTable(fileVariables_, fileVariableTable_, kScopeFile);
  FreeVariableTable(staticLocals_, staticLocalTable_, kScopeStaticLocal);
}

bool CSourceFile::SaveVariables(CFileStream& stream, int kind) {
  bool written = CString(name_).Save(stream);
  for (CVariable* v = fileVariables_.head; v != nullptr; v = v->GetNextVariable()) {
    ScriptAddr block = fileVariableTable_ != nullptr ? fileVariableTable_[v->GetSlot()] : 0;
    // SaveValue stands left of the && so that it runs even after an earlier failure; one failure
    // still makes the result false.
    written = v->SaveValue(stream, kind, block) && written;
  }
  return written;
}

void CSourceFile::LoadVariables(CFileStream& stream, int kind) {
  // A wrong name throws out of here before any variable has been changed.
  ExpectSectionName(stream, name_);
  for (CVariable* v = fileVariables_.head; v != nullptr; v = v->GetNextVariable()) {
    ScriptAddr block = fileVariableTable_ != nullptr ? fileVariableTable_[v->GetSlot()] : 0;
    v->LoadValue(stream, kind, block);
  }
}

void ExpectSectionName(CFileStream& stream, const CString& name) {
  CString stored;
  // A record that cannot be read counts as empty, and an empty name never
  // matches.
  if (!stored.Load(stream) || stored.GetLength() == 0 ||
      CompareEntryNames(stored.GetText(), name.GetText()) != 0) {
    throw CScriptLoadErrorHandler();
  }
}
