#include "script/runtime/SelectionStatements.h"

#include <climits>
#include <cstdint>
#include <cstring>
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

// The int values where a relation with a constant holds, as a range for an
// unsigned test (value - low <= span), or as the values outside one.
struct CIntRange {
  std::uint32_t low;
  std::uint32_t span;
  bool outside;
};
CIntRange HoldingRange(IntRelation relation, std::int32_t constant) {
  constexpr std::int64_t kMin = INT32_MIN;
  constexpr std::int64_t kMax = INT32_MAX;
  std::int64_t c = constant;
  std::int64_t low = kMin;
  std::int64_t high = kMax;
  bool outside = false;
  switch (relation) {
    case IntRelation::Less: high = c - 1; break;
    case IntRelation::LessEqual: high = c; break;
    case IntRelation::Greater: low = c + 1; break;
    case IntRelation::GreaterEqual: low = c; break;
    case IntRelation::Equal: low = high = c; break;
    case IntRelation::NotEqual: low = high = c; outside = true; break;
  }
  // An empty range (< INT_MIN, > INT_MAX): outside every value.
  if (low > high) return {static_cast<std::uint32_t>(kMin), UINT32_MAX, true};
  return {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high - low), outside};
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
  CLocalIntTest test{nullptr, IntRelation::Less, nullptr, 0};
  testLeft_ = condition_->GetLocalIntTest(&test) ? test.left : nullptr;
  testRight_ = test.right;
  if (then_ != nullptr && !then_->Check(next, code)) return false;
  if (else_ != nullptr && !else_->Check(next, code)) return false;
  unsigned bits = RelationMask(test.relation);
  if (testLeft_ != nullptr && testRight_ == nullptr) {
    CIntRange range = HoldingRange(test.relation, test.constant);
    testLow_ = range.low;
    testSpan_ = range.span;
    if (range.outside) bits |= kOutside;
  }
  // An outcome entered with code 0 at a statement that runs in place runs it
  // in this step, as the step after it would; a missing branch goes on to
  // the successor the way PassOn does.
  auto target = [&](CStatement* branch, int outcome) {
    CStatement* to = branch != nullptr ? branch->Entry() : next;
    int toCode = branch != nullptr ? kEnter : code;
    entries_[outcome] = to;
    codes_[outcome] = to != nullptr && toCode == kEnter && to->RunsInPlace() ? kRunInPlace : toCode;
  };
  target(then_, 1);
  target(else_, 0);
  classByte_ = static_cast<std::uint8_t>(bits);
  return true;
}

// The locals are read as their nodes read them: from the current frame's
// cells, afresh at every test. Without a frame the node itself evaluates
// the condition, and stops the run as it would; outside a frame nothing
// runs and nothing is named after it.
void CIfStatement::Execute(int) {
  ScriptAddr base = g_FrameBase;
  bool holds;
  if (testLeft_ != nullptr && base != 0) [[likely]] {
    std::int32_t left = ReadFrameInt(base, testLeft_);
    if (testRight_ == nullptr) {
      holds = ((static_cast<std::uint32_t>(left) - testLow_ <= testSpan_) ^ (classByte_ >> 7)) != 0;
    } else {
      std::int32_t right = ReadFrameInt(base, testRight_);
      int order = (left > right) - (left < right) + 1;
      holds = ((classByte_ >> order) & 1U) != 0;
    }
  } else {
    holds = condition_->EvaluateBool();
  }
  CStatementCursor* cursor = g_StatementCursor;
  if (cursor == nullptr) [[unlikely]] return;
  // A branch on the outcome, not an index: the next statement's address
  // is then known as soon as the outcome is predicted.
  if (holds) GoOn(entries_[1], codes_[1], cursor);
  else GoOn(entries_[0], codes_[0], cursor);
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
