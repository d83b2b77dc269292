#include "script/runtime/SelectionStatements.h"

#include <utility>

#include "script/nodes/Expression.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

CSelectionStatement::~CSelectionStatement() { DeleteIfLive(condition_); }

CIfStatement::~CIfStatement() {
  DeleteIfLive(then_);
  // An else-if chain goes in a loop, however many arms it has.
  CStatement* next = else_;
  else_ = nullptr;
  while (next != nullptr && IsLiveScriptObject(next)) {
    CStatement* below = nullptr;
    if (auto* chained = dynamic_cast<CIfStatement*>(next)) std::swap(below, chained->else_);
    delete next;
    next = below;
  }
}

bool CIfStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (!ResolveCondition(condition_, GetPosition(), "if")) return false;
  if (then_ != nullptr && !then_->Check(next, code)) return false;
  if (else_ != nullptr && !else_->Check(next, code)) return false;
  thenEntry_ = then_ != nullptr ? then_->Entry() : nullptr;
  elseEntry_ = else_ != nullptr ? else_->Entry() : nullptr;
  return true;
}

void CIfStatement::Execute(int) {
  CStatement* branch = condition_->EvaluateBool() ? thenEntry_ : elseEntry_;
  if (branch != nullptr) Enter(branch);
  else PassOn();
}

CSwitchStatement::~CSwitchStatement() {
  DeleteIfLive(body_);
  CStatementListEntry::DeleteEntriesOnly(cases_.head);
}

void CSwitchStatement::AddCase(CCaseLabel* label, const char*) { cases_.Append(label); }

CDefaultLabel* CSwitchStatement::SetDefault(CDefaultLabel* label, const char* position) {
  if (default_ != nullptr) {
    ReportScriptError(position, "%s", kError1012);
    return nullptr;
  }
  default_ = label;
  return label;
}

CCaseLabel* CSwitchStatement::FindCase(int value) const {
  for (CStatementListEntry* e = cases_.head; e != nullptr; e = e->GetNextEntry()) {
    auto* label = static_cast<CCaseLabel*>(e->GetStatement());
    if (!label->IsChecked()) return nullptr;
    if (label->GetValue() == value) return label;
  }
  return nullptr;
}

bool CSwitchStatement::CheckCase(CCaseLabel* label) {
  const char* position = label->GetPosition();
  CExpression* value = label->TakeValueExpression();
  value = value != nullptr ? value->Resolve() : nullptr;
  if (value == nullptr) {
    ReportScriptError(position, kError1014, "case");
    return false;
  }
  if (!value->IsConstant() || !IsPlainIntegral(value->GetType())) {
    label->KeepValueExpression(value);
    ReportScriptError(position, "%s", value->IsConstant() ? kError1016 : kError1015);
    return false;
  }
  int number = value->TakeConstantInt();
  if (FindCase(number) != nullptr) {
    ReportScriptError(position, kError1017, number);
    return false;
  }
  label->SetValue(number);
  return true;
}

bool CSwitchStatement::Check(CStatement* next, int code) {
  Record(next, code);
  condition_ = condition_ != nullptr ? condition_->Resolve() : nullptr;
  if (condition_ == nullptr) {
    ReportScriptError(GetPosition(), kError1010, "switch");
    return false;
  }
  if (!IsPlainIntegral(condition_->GetType())) {
    ReportScriptError(GetPosition(), "%s", kError1013);
    return false;
  }
  for (CStatementListEntry* e = cases_.head; e != nullptr; e = e->GetNextEntry()) {
    if (!CheckCase(static_cast<CCaseLabel*>(e->GetStatement()))) return false;
  }
  // Falling off the end of the body leaves the switch.
  return body_ == nullptr || body_->Check(next, code);
}

void CSwitchStatement::Execute(int code) {
  if (code == kBreak) {
    PassOn();
    return;
  }
  CStatement* target = FindCase(condition_->EvaluateInt());
  if (target == nullptr) target = default_;
  if (target != nullptr) SetNextStatement(target, kEnter);
  else PassOn();
}
