/*
 * A label passes control to its inner statement, directly through the entry Check stored,
 * otherwise by naming it as successor.
 */
#include "script/runtime/LabelStatements.h"

CLabeledStatement::~CLabeledStatement() { DeleteIfLive(statement_); }

bool CLabeledStatement::Check(CStatement* next, int code) {
  if (statement_ == nullptr || !statement_->Check(next, code)) return false;
  entry_ = statement_->Entry();
  return true;
}

void CLabeledStatement::Execute(int) {
  if (entry_ != nullptr) Enter(entry_);
  else SetNextStatement(statement_, kEnter);
}
