#include "script/runtime/ScriptFunction.h"

#include "script/runtime/SourceFile.h"
#include "script/runtime/Statement.h"

CCallFrame* g_CurrentCallFrame = nullptr;
ScriptAddr* g_VariableTables[4] = {nullptr, nullptr, nullptr, nullptr};
CScriptFunction* g_CurrentFunction = nullptr;

CScriptFunction::CScriptFunction(const CString& name, ScriptType returnType, const char* position,
                                 NativeHandler handler)
    : CSymbol(name, position), returnType_(returnType), handler_(handler) {}

CScriptFunction::~CScriptFunction() { DeleteIfLive(variables_); }

CVariable* CScriptFunction::AddVariable(CVariable* variable) {
  return AppendSymbol(variables_, variableCount_, variable);
}

ScriptAddr* CScriptFunction::AllocLocals() {
  if (variableCount_ == 0) return nullptr;
  auto* cells = new ScriptAddr[variableCount_];
  int i = 0;
  for (CVariable* v = variables_; v != nullptr && i < variableCount_; v = v->GetNextVariable()) {
    cells[i++] = v->AllocCells();
  }
  while (i < variableCount_) cells[i++] = 0;
  return cells;
}

void CScriptFunction::FreeLocals(ScriptAddr* cells) {
  if (cells == nullptr) return;
  int i = 0;
  for (CVariable* v = variables_; v != nullptr && i < variableCount_; v = v->GetNextVariable()) {
    v->FreeCells(cells[i++]);
  }
  delete[] cells;
}

CCallFrame::CCallFrame(CScriptFunction* function, ScriptAddr returnCell)
    : cells_(function->AllocLocals()), function_(function), returnCell_(returnCell) {}

CCallFrame::~CCallFrame() { function_->FreeLocals(cells_); }

int CCallFrame::Call() {
  previous_ = g_CurrentCallFrame;
  ScriptAddr* savedFrameTable = g_VariableTables[kScopeFrame];
  g_CurrentCallFrame = this;
  g_VariableTables[kScopeFrame] = cells_;
  int result = 0;
  if (NativeHandler handler = function_->GetNativeHandler()) {
    result = handler();
  } else {
    ScriptAddr* savedStatics = g_VariableTables[kScopeStaticLocal];
    ScriptAddr* savedFile = g_VariableTables[kScopeFile];
    if (function_->GetFile() != nullptr) function_->GetFile()->InstallTables();
    // One Execute per step; a function without a body ends at once.
    SetNext(function_->GetBody(), 0);
    while (nextStatement_ != nullptr) {
      CStatement* statement = nextStatement_;
      nextStatement_ = nullptr;  // a statement that names no successor ends the run
      statement->Execute(code_);
    }
    g_VariableTables[kScopeStaticLocal] = savedStatics;
    g_VariableTables[kScopeFile] = savedFile;
  }
  g_VariableTables[kScopeFrame] = savedFrameTable;
  g_CurrentCallFrame = previous_;
  return result;
}

void SetNextStatement(CStatement* statement, int code) {
  if (g_CurrentCallFrame != nullptr) g_CurrentCallFrame->SetNext(statement, code);
}

void DeleteCurrentCallFrame() {
  delete g_CurrentCallFrame;
  g_CurrentCallFrame = nullptr;
}
