#include "script/runtime/LoopStatements.h"

#include "script/nodes/Expression.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

CLoopStatement::~CLoopStatement() {
  DeleteIfLive(condition_);
  DeleteIfLive(body_);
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

bool CWhileStatement::Check(CStatement* next, int code) {
  Record(next, code);
  return ResolveCondition(condition_, GetPosition(), "while") && CheckBody();
}

void CWhileStatement::Execute(int code) {
  if (code == kBreak) PassOn();
  else TestAndEnter();
}

bool CDoStatement::Check(CStatement* next, int code) {
  Record(next, code);
  return ResolveCondition(condition_, GetPosition(), "do") && CheckBody();
}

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
  TestAndEnter();
}
