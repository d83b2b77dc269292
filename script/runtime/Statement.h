#pragma once
// The statement protocol that call frames run: each Execute does the
// statement's own work and names its successor through SetNextStatement.

#include "script/runtime/ScriptObject.h"

class CStatement : public CScriptObject {
 public:
  explicit CStatement(const char* position) : position_(position) {}
  // Records the successor and the control code it hands on.
  virtual bool Check(CStatement* next, int code) = 0;
  virtual void Execute(int code) = 0;
  const char* GetPosition() const { return position_; }

 private:
  const char* position_;
};

// Stores the statement to run next, and its control code, in the current
// call frame.
void SetNextStatement(CStatement* statement, int code);
