#pragma once
// Script functions and built-ins, and the call frame that runs them.
//
// A function symbol owns its variables (the parameters first, then the
// automatic locals of every block of its body, each with the slot of its
// cell in a frame) and points at its body. Running it means making a frame
// current and stepping from statement to statement, one Execute per step,
// until no successor is named. Native recursion happens only for calls,
// which are evaluated inside expressions.

#include "script/runtime/LocalStack.h"
#include "script/runtime/Statement.h"
#include "script/runtime/Symbol.h"

class CNamedLabel;

// A built-in's body: reads its arguments from g_CurrentCallFrame's cells and
// writes its result through the frame's return cell.
using NativeHandler = void (*)();

class CScriptFunction : public CSymbol {
 public:
  // A built-in has a handler and counts as checked; a script function gets
  // its body later and is checked by CheckBody.
  CScriptFunction(const CString& name, ScriptType returnType, const char* position, NativeHandler handler);
  ~CScriptFunction() override;

  // Pushes a parameter on the function's parameter stack.
  CVariable* AddVariable(CVariable* variable) { return parameters_->Push(variable); }
  // Closes the parameter list: the parameters are the variables so far.
  void EndParameters() { parameterCount_ = variables_.count; }

  // Enters a named label; null after "Error1001" when the function already
  // has a label of that name.
  CNamedLabel* AddLabel(CNamedLabel* label, const char* position);
  CNamedLabel* FindLabel(const CString& name) const;

  // Checks the body as the function's own (its file and path current for the
  // messages, g_CurrentFunction this). Only a function whose body exists
  // and checked without error will ever run its statements; without a body
  // the result is false and nothing is reported.
  bool CheckBody();

  // One storage block per variable (0 for const); null when the function has
  // no variables. Throws the out-of-memory fault, having freed what it got,
  // when the script memory cannot hold a block.
  ScriptAddr* AllocLocals();
  void FreeLocals(ScriptAddr* cells);

  ScriptType GetReturnType() const { return returnType_; }
  int GetVariableCount() const { return variables_.count; }
  int GetParameterCount() const { return parameterCount_; }
  CVariable* GetVariables() const { return variables_.head; }
  CVariableList* GetVariableList() { return &variables_; }
  CLocalStack* GetParameterStack() const { return parameters_; }
  NativeHandler GetNativeHandler() const { return handler_; }
  CStatement* GetBody() const { return body_; }
  void SetBody(CStatement* body) { body_ = body; }
  bool IsChecked() const { return checked_; }
  CScriptFunction* GetNextFunction() const { return static_cast<CScriptFunction*>(GetNextEntry()); }

 private:
  ScriptType returnType_;
  CVariableList variables_;
  int parameterCount_ = 0;
  CLocalStack* parameters_;
  CStatement* body_ = nullptr;
  CStatementList labels_;
  NativeHandler handler_;
  bool checked_;
};

// An activation record: one cell block per variable of the function. Frames
// are plain heap objects that their creator deletes on the normal path; a
// stop or a flow exception leaves the chain to RunScriptFunction or
// DeleteCurrentCallFrame.
class CCallFrame {
 public:
  CCallFrame(CScriptFunction* function, ScriptAddr returnCell);
  ~CCallFrame();
  CCallFrame(const CCallFrame&) = delete;
  CCallFrame& operator=(const CCallFrame&) = delete;

  // Makes the frame current, runs the built-in or the function's statements
  // and restores the previous frame and tables. A flow exception or a stop
  // leaves this frame current (no restoring on that path). Stops the run
  // when the chain of frames is too deep or the native stack runs short.
  void Call();

  // The cell of variable i (a parameter for i below the parameter count).
  ScriptAddr GetCell(int i) const { return cells_[i]; }
  ScriptAddr GetReturnCell() const { return returnCell_; }
  void SetNext(CStatement* statement, int code) {
    nextStatement_ = statement;
    code_ = code;
  }
  CStatement* GetNextStatement() const { return nextStatement_; }
  int GetCode() const { return code_; }
  CCallFrame* GetPrevious() const { return previous_; }
  CScriptFunction* GetFunction() const { return function_; }
  // 1 for a frame entered with no frame current, else its previous frame's + 1.
  int GetDepth() const { return depth_; }

 private:
  void CheckRoom() const;
  void RunStatements();

  ScriptAddr* cells_;
  CScriptFunction* function_;
  CStatement* nextStatement_ = nullptr;
  int code_ = kEnter;
  ScriptAddr returnCell_;
  CCallFrame* previous_ = nullptr;
  int depth_ = 0;
};

// The deepest chain of frames a run may build; the frame that would go
// beyond stops the run. A second limit keeps this much native stack free.
inline constexpr int kMaxCallDepth = 10000;
inline constexpr unsigned long kNativeStackMargin = 256 * 1024;

extern CCallFrame* g_CurrentCallFrame;
// Cell tables by scope level (see ScopeLevel), each indexed by slot.
extern ScriptAddr* g_VariableTables[4];
// The function whose declarations or body are being compiled or checked.
extern CScriptFunction* g_CurrentFunction;

// Destroys the current frame and every frame behind it (a flow exception
// abandons the whole chain), clears g_CurrentCallFrame and the frame table
// of g_VariableTables. Harmless when no frame is current.
void DeleteCurrentCallFrame();

// The program's way to run a function: a frame with no return cell, run and
// destroyed. A stop ends the run: the frames it left are deleted, the
// current frame and tables put back, its text shown with ErrorBox, and the
// result is false. Flow exceptions pass through untouched.
bool RunScriptFunction(CScriptFunction* function);
