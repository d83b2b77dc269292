#pragma once
// goto, continue, break and return. A jump names its target as the next
// statement with the control code the target expects; it does not own it.

#include "foundation/core/CString.h"
#include "script/nodes/Expression.h"
#include "script/runtime/Statement.h"

class CNamedLabel;

class CJumpStatement : public CStatement {
 public:
  explicit CJumpStatement(const char* position) : CStatement(position) { inPlace_ = true; }
  // Accepts and records nothing: the target is the successor.
  bool Check(CStatement*, int) override { return true; }
};

class CGotoStatement : public CJumpStatement {
 public:
  CGotoStatement(const char* position, const CString& label) : CJumpStatement(position), labelName_(label) {}
  // Finds the label in g_CurrentFunction ("Error1018" when it has none).
  bool Check(CStatement* next, int code) override;
  void Execute(int code) override;

 private:
  CString labelName_;
  CNamedLabel* target_ = nullptr;
};

class CContinueStatement : public CJumpStatement {
 public:
  CContinueStatement(const char* position, CStatement* loop) : CJumpStatement(position), loop_(loop) {}
  void Execute(int) override { SetNextStatement(loop_, kContinue); }

 private:
  CStatement* loop_;
};

class CBreakStatement : public CJumpStatement {
 public:
  CBreakStatement(const char* position, CStatement* target) : CJumpStatement(position), target_(target) {}
  void Execute(int) override { SetNextStatement(target_, kBreak); }

 private:
  CStatement* target_;
};

class CReturnStatement : public CStatement {
 public:
  CReturnStatement(const char* position, CExpression* value);
  ~CReturnStatement() override;

  // Resolves the value and converts it to the return type of
  // g_CurrentFunction when the types differ.
  bool Check(CStatement* next, int code) override;
  // Ends the frame's run, then stores the value into the frame's result cell.
  void Execute(int code) override;

 private:
  COperand value_;
  CCellStore store_;  // known once the value is resolved
};
