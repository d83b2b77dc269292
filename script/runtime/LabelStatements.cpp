#include "script/runtime/LabelStatements.h"

CLabeledStatement::~CLabeledStatement() { DeleteIfLive(statement_); }

bool CLabeledStatement::Check(CStatement* next, int code) {
  return statement_ != nullptr && statement_->Check(next, code);
}

void CLabeledStatement::Execute(int) { SetNextStatement(statement_, kEnter); }
