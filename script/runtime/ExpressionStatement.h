#pragma once
// An expression followed by ';', or the empty statement ';'.

#include "script/nodes/Expression.h"
#include "script/runtime/Statement.h"

class CExpressionStatement : public CChainedStatement {
 public:
  CExpressionStatement(const char* position, CExpression* expression);
  ~CExpressionStatement() override;

  // Replaces the expression by its typed form; the empty statement passes.
  bool Check(CStatement* next, int code) override;
  // Names the successor first, so a flow exception thrown by the expression
  // leaves it recorded in the frame; then evaluates and drops the value.
  // The expression statements that follow it (entered with code 0, so no
  // label or loop lies between) run in the same step, each naming its own
  // successor first, as their steps would; so does a jump behind them.
  void Execute(int code) override;
  // The run from this statement without the jump behind it, each statement
  // naming its successor in cursor before its expression runs; the last
  // statement of the run.
  const CExpressionStatement* RunStatements(CStatementCursor* cursor) const {
    const CExpressionStatement* s = this;
    for (;;) {
      *cursor = {s->next_, s->code_};
      if (s->expression_ != nullptr) s->expression_->Execute();
      if (s->nextInRun_ == nullptr) return s;
      s = s->nextInRun_;
    }
  }
  // Whether the run from here ends by passing control to the statement with
  // the code (and no jump behind it).
  bool RunEndsAt(const CStatement* statement, int code) const;

  CExpression* GetExpression() const { return expression_; }

 private:
  // Whether the successor is a jump that ends the run (kept in the
  // statement's class flag).
  bool HasJumpBehind() const { return classFlag_; }

  CExpression* expression_;
  // The successor, when it is the next statement of this run. A pointer of
  // its own, although the successor is recorded too: the run's loop reads
  // it once for both the test and the step.
  const CExpressionStatement* nextInRun_ = nullptr;
};
