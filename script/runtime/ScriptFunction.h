#pragma once
// Script functions and built-ins, and the call frame that runs them.

#include "script/runtime/Symbol.h"

class CStatement;

// A built-in's body: reads its arguments from g_CurrentCallFrame's cells and
// writes its result to the frame's return cell.
using NativeHandler = int (*)();

class CScriptFunction : public CSymbol {
 public:
  CScriptFunction(const CString& name, ScriptType returnType, const char* position, NativeHandler handler);
  ~CScriptFunction() override;

  // Appends a variable to the function's list with the next slot; the
  // parameters come first.
  CVariable* AddVariable(CVariable* variable);
  // Closes the parameter list: the parameters are the variables so far.
  void EndParameters() { parameterCount_ = variableCount_; }

  // One storage block per variable (null entries for const); null when the
  // function has no variables.
  ScriptAddr* AllocLocals();
  void FreeLocals(ScriptAddr* cells);

  ScriptType GetReturnType() const { return returnType_; }
  int GetVariableCount() const { return variableCount_; }
  int GetParameterCount() const { return parameterCount_; }
  CVariable* GetVariables() const { return variables_; }
  NativeHandler GetNativeHandler() const { return handler_; }
  CStatement* GetBody() const { return body_; }
  void SetBody(CStatement* body) { body_ = body; }
  CScriptFunction* GetNextFunction() const { return static_cast<CScriptFunction*>(GetNextEntry()); }

 private:
  ScriptType returnType_;
  int variableCount_ = 0;
  CVariable* variables_ = nullptr;
  int parameterCount_ = 0;
  CStatement* body_ = nullptr;
  NativeHandler handler_;
};

// An activation record: one cell block per variable of the function.
class CCallFrame {
 public:
  CCallFrame(CScriptFunction* function, ScriptAddr returnCell);
  ~CCallFrame();
  CCallFrame(const CCallFrame&) = delete;
  CCallFrame& operator=(const CCallFrame&) = delete;

  // Makes the frame current, runs the built-in or the function's statements
  // and restores the previous frame and tables. A flow exception or a script
  // fault leaves this frame current (no restoring on that path).
  int Call();

  // The cell of variable i (a parameter for i below the parameter count).
  ScriptAddr GetCell(int i) const { return cells_[i]; }
  ScriptAddr GetReturnCell() const { return returnCell_; }
  void SetNext(CStatement* statement, int code) {
    nextStatement_ = statement;
    code_ = code;
  }
  CCallFrame* GetPrevious() const { return previous_; }

 private:
  ScriptAddr* cells_;
  CScriptFunction* function_;
  CStatement* nextStatement_ = nullptr;
  int code_ = 0;
  ScriptAddr returnCell_;
  CCallFrame* previous_ = nullptr;
};

extern CCallFrame* g_CurrentCallFrame;
// Cell tables by scope level (see ScopeLevel), each indexed by slot.
extern ScriptAddr* g_VariableTables[4];
// The function whose declarations or body are being compiled or checked.
extern CScriptFunction* g_CurrentFunction;

// Destroys the current frame, if any, and clears g_CurrentCallFrame.
void DeleteCurrentCallFrame();
