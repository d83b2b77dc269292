#pragma once
// The loops. A loop is its body's successor, reached with code 1
// (continue) when the body completes or a continue is executed, and with
// code 2 when a break leaves it.

#include "script/runtime/Statement.h"

class CExpressionStatement;

class CLoopStatement : public CChainedStatement {
 public:
  CLoopStatement(const char* position, CExpression* condition) : CChainedStatement(position), condition_(condition) {}
  // Deletes the condition and the body while they are recorded.
  ~CLoopStatement() override;
  void SetBody(CStatement* body) { body_ = body; }

 protected:
  // Records the successor, resolves the condition (its messages name the
  // keyword) and checks the body.
  bool CheckLoop(CStatement* next, int code, const char* keyword);
  // Checks the body with the loop itself as successor (code 1).
  bool CheckBody();
  // The iterations of a loop whose body is a run of expression statements
  // that ends at the loop (or no body), run here rather than statement by
  // statement: the frame records the same successors at every point a call
  // inside could stop or leave.
  void RunSimpleIterations(CExpression* step);
  // The same iterations when the condition compares int locals (see
  // CLocalIntTest) and the step, if any, steps one: the loop reads and
  // steps the cells itself. False, having run nothing, for other shapes.
  bool RunCountedIterations(CExpression* step, CStatementCursor* cursor);
  void EnterBody();
  // Into the body when the condition holds (an absent one always does),
  // else on to the successor.
  void TestAndEnter();

  CExpression* condition_;
  CStatement* body_ = nullptr;
  CStatement* bodyEntry_ = nullptr;  // where entering the body arrives
  bool simpleBody_ = false;
  // The body's run of expression statements, for a simple body.
  const CExpressionStatement* bodyRun_ = nullptr;
};

// while (condition) body: tests before every iteration.
class CWhileStatement : public CLoopStatement {
 public:
  using CLoopStatement::CLoopStatement;
  bool Check(CStatement* next, int code) override;
  void Execute(int code) override;
};

// do body while (condition);: the body runs once before the first test.
class CDoStatement : public CLoopStatement {
 public:
  CDoStatement() : CLoopStatement(nullptr, nullptr) {}
  // The condition comes after the body; its while keyword becomes the
  // statement's position.
  void SetCondition(CExpression* condition, const char* position) {
    condition_ = condition;
    SetPosition(position);
  }
  bool Check(CStatement* next, int code) override;
  void Execute(int code) override;
};

// for (initialisation; condition; step) body; each part may be absent.
class CForStatement : public CLoopStatement {
 public:
  CForStatement(const char* position, CExpression* initialisation, CExpression* condition, CExpression* step)
      : CLoopStatement(position, condition), initialisation_(initialisation), step_(step) {}
  ~CForStatement() override;
  bool Check(CStatement* next, int code) override;
  void Execute(int code) override;

 private:
  CExpression* initialisation_;
  CExpression* step_;
};
