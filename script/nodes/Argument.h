#pragma once
// One argument of a call (also one initialiser of a variable): a list entry
// that owns its expression.

#include "script/nodes/Expression.h"
#include "script/runtime/ScriptListNode.h"

class CArgument final : public CScriptListNode {
 public:
  explicit CArgument(CExpression* expression = nullptr) : expression_(expression) {}
  // Deletes the expression while it is recorded, then the rest of the chain.
  ~CArgument() override { DeleteIfLive(expression_); }

  // A copy is a new argument without an expression.
  CListNode* Clone() const override { return new CArgument(); }

  CExpression* GetExpression() const { return expression_; }
  // Hands the expression on; the argument no longer refers to it.
  CExpression* TakeExpression() {
    CExpression* e = expression_;
    expression_ = nullptr;
    return e;
  }
  // Puts an expression (back) into an entry whose expression was taken.
  void SetExpression(CExpression* expression) { expression_ = expression; }
  CArgument* GetNextArgument() const { return static_cast<CArgument*>(GetNextEntry()); }

  // Clears the expression of every argument of the list (they belong to
  // someone else now, or were consumed), then deletes the list.
  static void DetachExpressions(CArgument* head);

 private:
  CExpression* expression_;
};
