#pragma once
// The statement protocol that call frames run. The check pass gives every
// statement its successor (the statement that follows when it completes
// normally, null when the function ends there) and the control code to hand
// it; at run time each Execute does the statement's own work and names its
// successor through SetNextStatement, exactly once.

#include <cstdint>

#include "script/runtime/ScriptListNode.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourcePosition.h"

// Control codes handed to a statement's Execute.
enum ControlCode { kEnter = 0, kContinue = 1, kBreak = 2 };

class CStatement : public CScriptObject {
 public:
  explicit CStatement(const char* position) : position_(position) {}
  // Resolves the statement's expressions, checks its children and records
  // the successor where the class needs it; false after a reported error.
  virtual bool Check(CStatement* next, int code) = 0;
  virtual void Execute(int code) = 0;
  const char* GetPosition() const { return position_; }

  // Whether the statement may run at once, inside the step of the statement
  // that enters it (see Enter): it names its successor and runs no other
  // statement but the expression statements that follow it and a jump
  // behind them, so entering it never nests deeper than that.
  bool RunsInPlace() const { return inPlace_; }
  // Where control that enters this statement (code 0) arrives: the
  // statement itself, or for a block whose entry only passes control to its
  // first statement, where that one's entry arrives. Known once checked.
  virtual CStatement* Entry() { return this; }

  // The statement after this one in the block that owns it (see
  // CBlockStatement); null for the last one and outside any block.
  CStatement* GetSibling() const { return sibling_; }
  void SetSibling(CStatement* sibling) { sibling_ = sibling; }

 protected:
  void SetPosition(const char* position) { position_ = position; }

 private:
  CStatement* sibling_ = nullptr;
  CSourcePosition position_;

 protected:
  // Last, so that a derived class's first small field fills the padding
  // behind them (a program has about one statement per line).
  bool inPlace_ = false;
  // A byte the statement's class may keep for itself, where padding would
  // be anyway (a program has about one statement per line).
  std::uint8_t classByte_ = 0;
};

// A statement that keeps the successor its check was given.
class CChainedStatement : public CStatement {
 public:
  using CStatement::CStatement;

 protected:
  void Record(CStatement* next, int code) {
    next_ = next;
    code_ = static_cast<std::uint8_t>(code);
  }
  // Hands control to the recorded successor.
  inline void PassOn() const;

  // The code first: it fills the padding behind the statement's fields (a
  // control code fits in a byte).
  std::uint8_t code_ = kEnter;
  CStatement* next_ = nullptr;
};

// One entry of a chain of statements. A block's list owns its statements; a
// switch's case list and a function's label list only point at theirs and
// detach them before the entries go (DeleteEntriesOnly).
class CStatementListEntry final : public CScriptListNode {
 public:
  explicit CStatementListEntry(CStatement* statement = nullptr) : statement_(statement) {}
  // Deletes the statement while it is recorded, then the rest of the chain.
  ~CStatementListEntry() override { DeleteIfLive(statement_); }

  CListNode* Clone() const override { return new CStatementListEntry(); }

  CStatement* GetStatement() const { return statement_; }
  CStatementListEntry* GetNextEntry() const {
    return static_cast<CStatementListEntry*>(CScriptListNode::GetNextEntry());
  }

  // Deletes a chain of entries that do not own their statements.
  static void DeleteEntriesOnly(CStatementListEntry* head);

 private:
  CStatement* statement_;
};

// A chain of entries, each for one statement.
struct CStatementList : CTailList<CStatementListEntry> {
  void Append(CStatement* statement) { CTailList::Append(new CStatementListEntry(statement)); }
};

// Where the current call frame keeps the statement to run next and its
// control code; null while no frame is current.
struct CStatementCursor {
  CStatement* statement = nullptr;
  int code = kEnter;
};
extern CStatementCursor* g_StatementCursor;

// Stores the statement to run next, and its control code, in the current
// call frame.
inline void SetNextStatement(CStatement* statement, int code) {
  if (g_StatementCursor != nullptr) *g_StatementCursor = {statement, code};
}
// What the statement loop does before each statement: no successor named.
inline void ClearNextStatement() {
  if (g_StatementCursor != nullptr) g_StatementCursor->statement = nullptr;
}

// Passes control to a statement with code 0. A statement that runs in place
// runs at once, in the current step, which is what the step after this one
// would do: it is the successor and names its own successor before it does
// anything that could stop or leave the run. Any other statement is named
// as the successor. Outside a frame nothing runs.
inline void Enter(CStatement* statement) {
  if (statement->RunsInPlace() && g_StatementCursor != nullptr) statement->Execute(kEnter);
  else SetNextStatement(statement, kEnter);
}

class CExpression;

// Resolves a loop's or selection's condition in place. False after
// "Error1010" (it does not resolve) or "Error1011" (it is void), reported at
// the position with the statement's keyword.
bool ResolveCondition(CExpression*& condition, const char* position, const char* keyword);

inline void CChainedStatement::PassOn() const { SetNextStatement(next_, code_); }
