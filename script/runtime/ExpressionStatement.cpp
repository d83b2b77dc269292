#include "script/runtime/ExpressionStatement.h"

#include "script/nodes/Expression.h"

CExpressionStatement::CExpressionStatement(const char* position, CExpression* expression)
    : CChainedStatement(position), expression_(expression) {}

CExpressionStatement::~CExpressionStatement() { DeleteIfLive(expression_); }

bool CExpressionStatement::Check(CStatement* next, int code) {
  Record(next, code);
  if (expression_ == nullptr) return true;
  // The factory that fails has reported the error.
  expression_ = expression_->Resolve();
  return expression_ != nullptr;
}

void CExpressionStatement::Execute(int) {
  PassOn();
  if (expression_ != nullptr) expression_->Execute();
}
