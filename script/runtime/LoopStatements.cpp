#include "script/runtime/LoopStatements.h"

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
  auto* expression = dynamic_cast<CExpressionStatement*>(body_);
  simpleBody_ = body_ == nullptr || expression != nullptr;
  bodyExpression_ = expression != nullptr ? expression->GetExpression() : nullptr;
  return true;
}

void CLoopStatement::RunSimpleIterations(CExpression* step) {
  // The current frame's cursor; calls inside put it back as they return.
  CStatementCursor* cursor = g_StatementCursor;
  CStatementCursor spare;
  if (cursor == nullptr) cursor = &spare;
  while (condition_ == nullptr || condition_->EvaluateBool()) {
    *cursor = {this, kContinue};  // as the body's statement names it first
    if (bodyExpression_ != nullptr) bodyExpression_->Execute();
    cursor->statement = nullptr;  // as the statement loop does before the loop runs again
    if (step != nullptr) step->Execute();
  }
  PassOn();
}

void CLoopStatement::EnterBody() {
  // A loop without a body behaves as one with an empty body.
  if (body_ != nullptr) SetNextStatement(body_, kEnter);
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
