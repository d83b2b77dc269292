#pragma once
// The marker through which a block or a function appends variables to a
// list it shares with others (a function's variable list, a source file's
// static locals). The stack's own variables are contiguous: from the one
// after the list's last variable at the stack's creation, to the last one
// pushed through it. Blocks read all declarations before their statements,
// so the variables of nested blocks follow those of the enclosing block and
// every local of a function gets a slot of its own.

#include <memory>

#include "script/runtime/ScriptObject.h"
#include "script/runtime/Symbol.h"

class CLocalStack : public CScriptObject {
 public:
  explicit CLocalStack(CVariableList* list);

  // Appends the variable with the next slot. Null after "Error0003" when
  // other variables were appended behind the stack's own.
  CVariable* Push(CVariable* variable);
  // One of the stack's own variables by name, byte for byte.
  CVariable* Find(const CString& name) const;
  // Checks each own variable in order; false at the first failure.
  bool CheckAll();
  // Initialises each own variable that has initialisers (block entry).
  void InitAll() {
    if (last_ != nullptr) InitOwn();  // most blocks declare nothing
  }
  // Whether InitAll does anything: some own variable has initialisers.
  bool HasInitialisers() const;

  int GetBaseIndex() const { return baseIndex_; }

 private:
  CVariable* First() const;
  void InitOwn();

  CVariableList* list_;
  int baseIndex_;
  int size_ = 0;  // own variables pushed
  CVariable* anchor_;  // the list's last variable at creation; null when it was empty
  CVariable* last_ = nullptr;
  // Made once the stack outgrows a short walk (a crafted block may declare
  // thousands of locals, each checked against those before it); most
  // stacks never need one.
  mutable std::unique_ptr<CSymbolIndex> index_;
};
