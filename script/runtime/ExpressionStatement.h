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
      // The successor is read once, for the cursor and for the step.
      CStatement* next = s->next_;
      *cursor = {next, s->code_};
      if (s->expression_ != nullptr) s->expression_->Execute();
      if (s->classByte_ != kNextInRun) return s;
      s = static_cast<const CExpressionStatement*>(next);
    }
  }
  // Whether the run from here ends by passing control to the statement with
  // the code (and no jump behind it).
  bool RunEndsAt(const CStatement* statement, int code) const;

  CExpression* GetExpression() const { return expression_; }

 private:
  // What the successor (entered with code 0) is to the run, kept in the
  // statement's class byte: the next expression statement of the run, a
  // jump that ends it, or neither (0).
  static constexpr std::uint8_t kNextInRun = 1;
  static constexpr std::uint8_t kJumpBehind = 2;
  bool HasJumpBehind() const { return classByte_ == kJumpBehind; }
  const CExpressionStatement* NextInRun() const {
    return classByte_ == kNextInRun ? static_cast<const CExpressionStatement*>(next_) : nullptr;
  }

  CExpression* expression_;
};
