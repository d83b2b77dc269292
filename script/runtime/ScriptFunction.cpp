#include "script/runtime/ScriptFunction.h"

#include "script/runtime/LabelStatements.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

CCallFrame* g_CurrentCallFrame = nullptr;
ScriptAddr* g_VariableTables[4] = {nullptr, nullptr, nullptr, nullptr};
CScriptFunction* g_CurrentFunction = nullptr;

CScriptFunction::CScriptFunction(const CString& name, ScriptType returnType, const char* position,
                                 NativeHandler handler)
    : CSymbol(name, position),
      returnType_(returnType),
      parameters_(new CLocalStack(&variables_)),
      handler_(handler),
      checked_(handler != nullptr) {}

CScriptFunction::~CScriptFunction() {
  DeleteIfLive(variables_.head);
  DeleteIfLive(parameters_);
  CStatementListEntry::DeleteEntriesOnly(labels_.head);
}

CNamedLabel* CScriptFunction::AddLabel(CNamedLabel* label, const char* position) {
  if (FindLabel(label->GetName()) != nullptr) {
    ReportScriptError(position, kError1001, label->GetName().GetText());
    return nullptr;
  }
  labels_.Append(label);
  return label;
}

CNamedLabel* CScriptFunction::FindLabel(const CString& name) const {
  for (CStatementListEntry* e = labels_.head; e != nullptr; e = e->GetNextEntry()) {
    auto* label = static_cast<CNamedLabel*>(e->GetStatement());
    if (label->GetName() == name) return label;
  }
  return nullptr;
}

bool CScriptFunction::CheckBody() {
  if (body_ == nullptr) return false;
  g_CurrentSourceFile = GetFile();
  g_CurrentFileName = GetFile() != nullptr ? GetFile()->GetPath() : CString();
  g_CurrentFunction = this;
  // Falling off the end of the body ends the run.
  checked_ = body_->Check(nullptr, kEnter);
  return checked_;
}

ScriptAddr* CScriptFunction::AllocLocals() {
  if (variables_.count == 0) return nullptr;
  auto* cells = new ScriptAddr[variables_.count]();
  int i = 0;
  for (CVariable* v = variables_.head; v != nullptr && i < variables_.count; v = v->GetNextVariable(), ++i) {
    cells[i] = v->AllocCells();
    if (cells[i] == 0 && !v->IsConst()) {
      FreeLocals(cells);
      throw CScriptFault::OutOfMemory(GetName());
    }
  }
  return cells;
}

void CScriptFunction::FreeLocals(ScriptAddr* cells) {
  if (cells == nullptr) return;
  int i = 0;
  for (CVariable* v = variables_.head; v != nullptr && i < variables_.count; v = v->GetNextVariable()) {
    v->FreeCells(cells[i++]);
  }
  delete[] cells;
}

CCallFrame::CCallFrame(CScriptFunction* function, ScriptAddr returnCell)
    : cells_(function->AllocLocals()), function_(function), returnCell_(returnCell) {}

CCallFrame::~CCallFrame() { function_->FreeLocals(cells_); }

void CCallFrame::CheckRoom() const {
  // Both checks come after the frame became current, so a refused frame is
  // part of the chain that the stop deletes.
  if (depth_ > kMaxCallDepth || NativeStackLeft() < kNativeStackMargin) {
    throw CScriptFault::CallDepth(function_->GetName());
  }
}

void CCallFrame::RunStatements() {
  // A function whose check did not succeed runs nothing: the result cell
  // keeps what it held.
  if (!function_->IsChecked()) return;
  SetNext(function_->GetBody(), kEnter);
  while (nextStatement_ != nullptr) {
    CStatement* statement = nextStatement_;
    nextStatement_ = nullptr;  // a statement that names no successor ends the run
    statement->Execute(code_);
  }
}

void CCallFrame::Call() {
  previous_ = g_CurrentCallFrame;
  depth_ = previous_ != nullptr ? previous_->depth_ + 1 : 1;
  ScriptAddr* savedFrameTable = g_VariableTables[kScopeFrame];
  g_CurrentCallFrame = this;
  g_VariableTables[kScopeFrame] = cells_;
  CheckRoom();
  if (NativeHandler handler = function_->GetNativeHandler()) {
    handler();
  } else {
    ScriptAddr* savedStatics = g_VariableTables[kScopeStaticLocal];
    ScriptAddr* savedFile = g_VariableTables[kScopeFile];
    if (function_->GetFile() != nullptr) function_->GetFile()->InstallTables();
    RunStatements();
    g_VariableTables[kScopeStaticLocal] = savedStatics;
    g_VariableTables[kScopeFile] = savedFile;
  }
  g_VariableTables[kScopeFrame] = savedFrameTable;
  g_CurrentCallFrame = previous_;
}

void SetNextStatement(CStatement* statement, int code) {
  if (g_CurrentCallFrame != nullptr) g_CurrentCallFrame->SetNext(statement, code);
}

void DeleteCurrentCallFrame() {
  while (g_CurrentCallFrame != nullptr) {
    CCallFrame* previous = g_CurrentCallFrame->GetPrevious();
    delete g_CurrentCallFrame;
    g_CurrentCallFrame = previous;
  }
  // No address of a freed cell stays installed.
  g_VariableTables[kScopeFrame] = nullptr;
}

bool RunScriptFunction(CScriptFunction* function) {
  CCallFrame* const savedFrame = g_CurrentCallFrame;
  ScriptAddr* const savedTables[3] = {g_VariableTables[0], g_VariableTables[1], g_VariableTables[2]};
  CCallFrame* frame = nullptr;
  try {
    frame = new CCallFrame(function, 0);
    frame->Call();
    delete frame;
    return true;
  } catch (const CScriptFault& fault) {
    // The stopped run's frames, innermost first, down to and including ours.
    bool ownDeleted = frame == nullptr;
    while (g_CurrentCallFrame != nullptr && g_CurrentCallFrame != savedFrame) {
      CCallFrame* previous = g_CurrentCallFrame->GetPrevious();
      ownDeleted = ownDeleted || g_CurrentCallFrame == frame;
      delete g_CurrentCallFrame;
      g_CurrentCallFrame = previous;
    }
    if (!ownDeleted) delete frame;
    g_CurrentCallFrame = savedFrame;
    for (int level = 0; level < 3; ++level) g_VariableTables[level] = savedTables[level];
    fault.Show();
    return false;
  }
}
