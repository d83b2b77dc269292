#pragma once
// An expression followed by ';', or the empty statement ';'.

#include "script/runtime/Statement.h"

class CExpression;

class CExpressionStatement : public CChainedStatement {
 public:
  CExpressionStatement(const char* position, CExpression* expression);
  ~CExpressionStatement() override;

  // Replaces the expression by its typed form; the empty statement passes.
  bool Check(CStatement* next, int code) override;
  // Names the successor first, so a flow exception thrown by the expression
  // leaves it recorded in the frame; then evaluates and drops the value.
  void Execute(int code) override;

  CExpression* GetExpression() const { return expression_; }

 private:
  CExpression* expression_;
};
