/*
 * Check links neighbouring expression statements into runs, and Execute evaluates a whole run in
 * one step, so control goes back to the frame's statement loop only after the run and a jump
 * directly behind it.
 */
#include "script/runtime/ExpressionStatement.h"

#include "script/nodes/Expression.h"

CExpressionStatement::CExpressionStatement(const char* position, CExpression* expression)
    : CChainedStatement(position), expression_(expression) {
  inPlace_ = true;
}

CExpressionStatement::~CExpressionStatement() { DeleteIfLive(expression_); }

bool CExpressionStatement::Check(CStatement* next, int code) {
  Record(next, code);
  // A successor entered with another code, such as the enclosing loop with kContinue, is never
  // chained, so the run ends here.
  if (code == kEnter && next != nullptr) {
    if (dynamic_cast<const CExpressionStatement*>(next) != nullptr) classByte_ = kNextInRun;
    else if (next->RunsInPlace()) classByte_ = kJumpBehind;
  }
  if (expression_ == nullptr) return true;
  // The factory that fails has reported the error.
  expression_ = expression_->Resolve();
  return expression_ != nullptr;
}

void CExpressionStatement::Execute(int) {
  CStatementCursor* cursor = g_StatementCursor;
  if (cursor == nullptr) [[unlikely]] {
    // Outside a frame: this statement alone.
    if (expression_ != nullptr) expression_->Execute();
    return;
  }
  const CExpressionStatement* last = RunStatements(cursor);
  // The jump replaces the successor that the run's last statement recorded.
  if (last->HasJumpBehind()) last->next_->Execute(kEnter);
}

bool CExpressionStatement::RunEndsAt(const CStatement* statement, int code) const {
  const CExpressionStatement* last = this;
  while (const CExpressionStatement* next = last->NextInRun()) last = next;
  return last->next_ == statement && last->code_ == code && !last->HasJumpBehind();
}
