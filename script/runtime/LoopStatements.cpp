#include "script/runtime/LoopStatements.h"

#include <cstring>

#include "script/nodes/Expression.h"
#include "script/runtime/ExpressionStatement.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

CLoopStatement::~CLoopStatement() {
  DeleteIfLive(condition_);
  DeleteIfLive(body_);
}

bool CLoopStatement::CheckBody() {
  if (body_ != nullptr && !body_->Check(this, kContinue)) return false;
  bodyEntry_ = body_ != nullptr ? body_->Entry() : nullptr;
  auto* run = dynamic_cast<const CExpressionStatement*>(bodyEntry_);
  simpleBody_ = body_ == nullptr || (run != nullptr && run->RunEndsAt(this, kContinue));
  bodyRun_ = simpleBody_ ? run : nullptr;
  return true;
}

namespace {

template <IntRelation Relation>
[[gnu::always_inline]] inline bool Holds(std::int32_t a, std::int32_t b) {
  if constexpr (Relation == IntRelation::Less) return a < b;
  else if constexpr (Relation == IntRelation::LessEqual) return a <= b;
  else if constexpr (Relation == IntRelation::Greater) return a > b;
  else if constexpr (Relation == IntRelation::GreaterEqual) return a >= b;
  else if constexpr (Relation == IntRelation::Equal) return a == b;
  else return a != b;
}

[[gnu::always_inline]] inline std::int32_t ReadCell(const unsigned char* place) {
  std::int32_t value;
  std::memcpy(&value, place, sizeof(value));
  return value;
}

// The host bytes of a local's cell in the current frame; null where
// reading it through its node would stop the run (no frame, no cell), so
// that the node does so.
unsigned char* LocalPlace(const CVariable* variable) {
  std::uint32_t offset = variable->GetFrameOffset();
  if (g_FrameBase == 0 || offset == CVariable::kNoFrameCell) return nullptr;
  return ScriptHostAddress(g_FrameBase + offset);
}

// The cells stay where they are for the whole loop: the frame outlives it,
// calls in the body put the frame base back as they return, and the body
// may write the cells (through pointers too), so each is read afresh at
// every test and step, in the order the nodes would read them.
// One iteration's body: its run of expression statements, or, with no
// body, the loop named as the successor, as an empty body would name it.
[[gnu::always_inline]] inline void RunBody(CStatement* loop, CStatementCursor* cursor,
                                           const CExpressionStatement* body) {
  if (body != nullptr) body->RunStatements(cursor);
  else *cursor = {loop, kContinue};
}

template <IntRelation Relation>
void CountedIterations(CStatement* loop, CStatementCursor* cursor, const CExpressionStatement* body,
                       const unsigned char* left, const unsigned char* right, unsigned char* stepped,
                       std::int32_t sign) {
  while (Holds<Relation>(ReadCell(left), ReadCell(right))) {
    RunBody(loop, cursor, body);
    cursor->statement = nullptr;
    if (stepped != nullptr) {
      std::int32_t value = WrapAdd(ReadCell(stepped), sign);
      std::memcpy(stepped, &value, sizeof(value));
    }
  }
}

}  // namespace

bool CLoopStatement::RunCountedIterations(CExpression* step, CStatementCursor* cursor) {
  CLocalIntTest test;
  CLocalIntStep counted{nullptr, 0};
  if (condition_ == nullptr || !condition_->GetLocalIntTest(&test)) return false;
  if (step != nullptr && !step->GetLocalIntStep(&counted)) return false;
  const unsigned char* left = LocalPlace(test.left);
  const unsigned char* right =
      test.right != nullptr ? LocalPlace(test.right) : reinterpret_cast<const unsigned char*>(&test.constant);
  unsigned char* stepped = counted.variable != nullptr ? LocalPlace(counted.variable) : nullptr;
  if (left == nullptr || right == nullptr || (counted.variable != nullptr && stepped == nullptr)) return false;
  auto run = [&]<IntRelation R>() {
    CountedIterations<R>(this, cursor, bodyRun_, left, right, stepped, counted.sign);
  };
  switch (test.relation) {
    case IntRelation::Less: run.operator()<IntRelation::Less>(); break;
    case IntRelation::LessEqual: run.operator()<IntRelation::LessEqual>(); break;
    case IntRelation::Greater: run.operator()<IntRelation::Greater>(); break;
    case IntRelation::GreaterEqual: run.operator()<IntRelation::GreaterEqual>(); break;
    case IntRelation::Equal: run.operator()<IntRelation::Equal>(); break;
    case IntRelation::NotEqual: run.operator()<IntRelation::NotEqual>(); break;
  }
  return true;
}

void CLoopStatement::RunSimpleIterations(CExpression* step) {
  // The current frame's cursor; calls inside put it back as they return.
  CStatementCursor* cursor = g_StatementCursor;
  CStatementCursor spare;
  if (cursor == nullptr) cursor = &spare;
  if (RunCountedIterations(step, cursor)) {
    PassOn();
    return;
  }
  while (condition_ == nullptr || condition_->EvaluateBool()) {
    RunBody(this, cursor, bodyRun_);  // each statement names its successor first
    cursor->statement = nullptr;  // as the statement loop does before the loop runs again
    if (step != nullptr) step->Execute();
  }
  PassOn();
}

void CLoopStatement::EnterBody() {
  // A loop without a body behaves as one with an empty body.
  if (bodyEntry_ != nullptr) Enter(bodyEntry_);
  else if (body_ != nullptr) SetNextStatement(body_, kEnter);
  else SetNextStatement(this, kContinue);
}

void CLoopStatement::TestAndEnter() {
  if (condition_ == nullptr || condition_->EvaluateBool()) EnterBody();
  else PassOn();
}

bool CLoopStatement::CheckLoop(CStatement* next, int code, const char* keyword) {
  Record(next, code);
  return ResolveCondition(condition_, GetPosition(), keyword) && CheckBody();
}

bool CWhileStatement::Check(CStatement* next, int code) { return CheckLoop(next, code, "while"); }

void CWhileStatement::Execute(int code) {
  if (code == kBreak) PassOn();
  else if (simpleBody_) RunSimpleIterations(nullptr);
  else TestAndEnter();
}

bool CDoStatement::Check(CStatement* next, int code) { return CheckLoop(next, code, "do"); }

void CDoStatement::Execute(int code) {
  if (code == kEnter) EnterBody();
  else if (code == kContinue) TestAndEnter();
  else PassOn();
}

CForStatement::~CForStatement() {
  DeleteIfLive(initialisation_);
  DeleteIfLive(step_);
}

namespace {

// Resolves an optional part of the for head in place.
bool ResolvePart(CExpression*& part, const char* position) {
  if (part == nullptr) return true;
  part = part->Resolve();
  if (part != nullptr) return true;
  ReportScriptError(position, kError1010, "for");
  return false;
}

}  // namespace

bool CForStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (!ResolvePart(initialisation_, GetPosition())) return false;
  if (condition_ != nullptr && !ResolveCondition(condition_, GetPosition(), "for")) return false;
  return ResolvePart(step_, GetPosition()) && CheckBody();
}

void CForStatement::Execute(int code) {
  if (code == kBreak) {
    PassOn();
    return;
  }
  CExpression* part = code == kEnter ? initialisation_ : step_;
  if (part != nullptr) part->Execute();
  if (simpleBody_) RunSimpleIterations(step_);
  else TestAndEnter();
}
