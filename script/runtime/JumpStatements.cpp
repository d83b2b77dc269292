#include "script/runtime/JumpStatements.h"

#include "script/nodes/CastOperator.h"
#include "script/runtime/LabelStatements.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"

bool CGotoStatement::Check(CStatement*, int) {
  target_ = g_CurrentFunction != nullptr ? g_CurrentFunction->FindLabel(labelName_) : nullptr;
  if (target_ != nullptr) return true;
  ReportScriptError(GetPosition(), kError1018, labelName_.GetText());
  return false;
}

void CGotoStatement::Execute(int) { SetNextStatement(target_, kEnter); }

CReturnStatement::CReturnStatement(const char* position, CExpression* value) : CStatement(position), value_(value) {
  inPlace_ = true;
}

CReturnStatement::~CReturnStatement() { DeleteIfLive(value_); }

bool CReturnStatement::Check(CStatement*, int) {
  if (value_ == nullptr) return true;
  value_ = value_->Resolve();
  if (value_ == nullptr) {
    ReportScriptError(GetPosition(), kError1014, "return");
    return false;
  }
  if (value_->GetType() == kTypeVoid) {
    ReportScriptError(GetPosition(), "%s", kError1019);
    return false;
  }
  ScriptType returnType = g_CurrentFunction != nullptr ? g_CurrentFunction->GetReturnType() : value_->GetType();
  if (value_->GetType() != returnType) value_ = CCastOperator<>::CreateCast(GetPosition(), value_, returnType);
  if (value_ == nullptr) {
    ReportScriptError(GetPosition(), kError1014, "return");
    return false;
  }
  store_ = CCellStore(value_);
  return true;
}

void CReturnStatement::Execute(int) {
  ClearNextStatement();
  // An int for a call's cell: the cell is looked up again once the value is
  // computed (the calls in it leave this frame current again), so that
  // nothing is kept across them.
  if (store_.IsInt() && g_CurrentCallFrame != nullptr && g_CurrentCallFrame->GetReturnCell() != 0) [[likely]] {
    std::int32_t v = store_.ReadInt(value_);
    std::memcpy(ScriptHostAddress(g_CurrentCallFrame->GetReturnCell()), &v, sizeof(v));
    return;
  }
  if (value_ == nullptr) return;
  // A run the program started has no result cell: the value is only
  // evaluated for its effects. A call's result cell is the call node's own.
  ScriptAddr cell = g_CurrentCallFrame != nullptr ? g_CurrentCallFrame->GetReturnCell() : 0;
  if (cell == 0) {
    value_->Execute();
  } else {
    store_.Store(value_, cell);
  }
}
