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

namespace {

// The bits of an if's relation mask for a relation.
constexpr unsigned RelationMask(IntRelation relation) {
  switch (relation) {
    case IntRelation::Less: return 0b001;
    case IntRelation::LessEqual: return 0b011;
    case IntRelation::Greater: return 0b100;
    case IntRelation::GreaterEqual: return 0b110;
    case IntRelation::Equal: return 0b010;
    case IntRelation::NotEqual: return 0b101;
  }
  return 0;
}

[[gnu::always_inline]] inline std::int32_t ReadFrameInt(ScriptAddr base, const CVariable* variable) {
  std::int32_t value;
  std::memcpy(&value, ScriptHostAddress(base + variable->GetFrameOffset()), sizeof(value));
  return value;
}

}  // namespace

bool CIfStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (!ResolveCondition(condition_, GetPosition(), "if")) return false;
  if (!condition_->GetLocalIntTest(&test_)) test_.left = nullptr;
  classByte_ = static_cast<std::uint8_t>(RelationMask(test_.relation));
  if (then_ != nullptr && !then_->Check(next, code)) return false;
  if (else_ != nullptr && !else_->Check(next, code)) return false;
  thenEntry_ = then_ != nullptr ? then_->Entry() : nullptr;
  elseEntry_ = else_ != nullptr ? else_->Entry() : nullptr;
  return true;
}

// The locals are read as their nodes read them: from the current frame's
// cells, afresh at every test. Without a frame the node itself evaluates
// the condition, and stops the run as it would.
inline bool CIfStatement::ConditionHolds() {
  ScriptAddr base = g_FrameBase;
  if (test_.left == nullptr || base == 0) return condition_->EvaluateBool();
  std::int32_t left = ReadFrameInt(base, test_.left);
  std::int32_t right = test_.right != nullptr ? ReadFrameInt(base, test_.right) : test_.constant;
  int order = (left > right) - (left < right) + 1;
  return ((classByte_ >> order) & 1U) != 0;
}

void CIfStatement::Execute(int) {
  CStatement* branch = ConditionHolds() ? thenEntry_ : elseEntry_;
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
