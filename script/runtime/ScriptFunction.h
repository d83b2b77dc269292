#pragma once
// Script functions and built-ins, and the call frame that runs them.
//
// A function symbol owns its variables (the parameters first, then the
// automatic locals of every block of its body, each with the slot of its
// cell in a frame) and points at its body. Running it means making a frame
// current and stepping from statement to statement, one Execute per step,
// until no successor is named. Native recursion happens only for calls,
// which are evaluated inside expressions.

#include <vector>

#include "script/runtime/FrameStack.h"
#include "script/runtime/LocalStack.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/Statement.h"
#include "script/runtime/Symbol.h"

class CNamedLabel;
class CSourceFile;

// A built-in's body: reads its arguments from g_CurrentCallFrame's cells and
// writes its result through the frame's return cell.
using NativeHandler = void (*)();

class CScriptFunction : public CSymbol {
  friend class CCallFrame;

 public:
  // A built-in has a handler and counts as checked; a script function gets
  // its body later and is checked by CheckBody.
  CScriptFunction(const CString& name, ScriptType returnType, const char* position, NativeHandler handler);
  ~CScriptFunction() override;

  // Pushes a parameter on the function's parameter stack.
  CVariable* AddVariable(CVariable* variable) {
    laidOut_ = directCall_ = false;
    return parameters_->Push(variable);
  }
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

  // The frame's layout: every variable's storage at an offset of its own
  // (parameters first), each 8-byte aligned. Laid out again until the
  // function is checked, as array sizes are known only then.
  void LayOutFrame();
  std::uint32_t GetFrameSize() {
    if (!laidOut_) LayOutFrame();
    return frameSize_;
  }
  // The offset of variable i's storage in the frame; CVariable::kNoFrameCell
  // for a const.
  std::uint32_t GetCellOffset(int i) const { return cellOffsets_[static_cast<std::size_t>(i)]; }
  const std::uint32_t* GetCellOffsets() const { return cellOffsets_.data(); }
  // Whether a call may take the short way (CFunctionCall::Evaluate): a checked
  // function with a body, laid out, whose frame fits a block and whose
  // parameters all have cells.
  bool IsDirectlyCallable() const { return directCall_; }
  // The bytes at the start of the frame that a direct call's arguments write
  // in full (the leading parameters up to the first string: each has an
  // 8-byte slot of its own), so its push need not zero-fill them.
  std::uint32_t GetArgumentBytes() const { return argumentBytes_; }
  // Frees the texts of the frame's string cells.
  void ReleaseFrameTexts(ScriptAddr base) const {
    if (hasStringCells_) ReleaseTexts(base);
  }

  // Records the depth of an expression of the body as the parser builds it.
  void NoteExpressionDepth(int depth) {
    if (depth > expressionDepth_) expressionDepth_ = depth;
  }
  // The native stack a call must find free: the interpreter's margin, and
  // room to evaluate the body's deepest expression.
  std::size_t GetStackMargin() const { return stackMargin_; }

  ScriptType GetReturnType() const { return returnType_; }
  int GetVariableCount() const { return variables_.count; }
  int GetParameterCount() const { return parameterCount_; }
  CVariable* GetVariables() const { return variables_.head; }
  CVariableList* GetVariableList() { return &variables_; }
  CLocalStack* GetParameterStack() const { return parameters_; }
  NativeHandler GetNativeHandler() const { return handler_; }
  CStatement* GetBody() const { return body_; }
  // Where a run of the checked body starts (see CStatement::Entry).
  CStatement* GetEntry() const { return entry_; }
  void SetBody(CStatement* body) {
    body_ = body;
    entry_ = body;
  }
  bool IsChecked() const { return checked_; }
  CScriptFunction* GetNextFunction() const { return static_cast<CScriptFunction*>(GetNextEntry()); }

 private:
  void ReleaseTexts(ScriptAddr base) const;

  ScriptType returnType_;
  CVariableList variables_;
  int parameterCount_ = 0;
  CLocalStack* parameters_;
  CStatement* body_ = nullptr;
  CStatement* entry_ = nullptr;
  CStatementList labels_;
  NativeHandler handler_;
  bool checked_;
  bool laidOut_ = false;
  bool directCall_ = false;
  bool hasStringCells_ = false;
  int expressionDepth_ = 0;
  std::size_t stackMargin_;
  // Larger than any block when the variables cannot fit one frame.
  std::uint32_t frameSize_ = 0;
  std::uint32_t argumentBytes_ = 0;
  std::vector<std::uint32_t> cellOffsets_;
  // The string cells (offset, elements) whose texts go with the frame.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> stringCells_;
};

// The deepest chain of frames a run may build; the frame that would go
// beyond stops the run. A second limit keeps this much native stack free at
// every call, beyond what the callee's expressions need.
inline constexpr int kMaxCallDepth = 200000;
inline constexpr unsigned long kNativeStackMargin = 256 * 1024;

class CCallFrame;
extern CCallFrame* g_CurrentCallFrame;
// Cell tables by scope level (see ScopeLevel), each indexed by slot. The
// frame level's entry is unused: the current frame's cells start at
// g_FrameBase.
extern ScriptAddr* g_VariableTables[4];
// Where the current frame's cells start; 0 when no frame is current.
extern ScriptAddr g_FrameBase;

// An activation record: the host side of a call (function, result cell,
// where the run stands, the chain) and the frame's cells on the frame stack
// of script memory. Records come from a pool, so neither part allocates on a
// call. Frames are deleted by their creator on the normal path; a stop or a
// flow exception leaves the chain to RunScriptFunction or
// DeleteCurrentCallFrame.
class CCallFrame {
  friend bool RunScriptFunction(CScriptFunction* function);

 public:
  // Takes the cells; throws the out-of-memory fault when the script memory
  // cannot hold them.
  [[gnu::always_inline]] CCallFrame(CScriptFunction* function, ScriptAddr returnCell)
      : function_(function), base_(0), returnCell_(returnCell) {
    std::uint32_t size = function->GetFrameSize();
    if (size == 0) return;
    // A frame too large for any block has the size UINT32_MAX.
    if (size == UINT32_MAX || (base_ = g_FrameStack.Push(size, stackMark_)) == 0) [[unlikely]] RefuseCells();
  }
  // The same for a function that IsDirectlyCallable, whose arguments are
  // about to be written into the leading cells (GetArgumentBytes) and whose
  // statements start at its entry once CallScript makes the frame current.
  struct LaidOut {};
  [[gnu::always_inline]] CCallFrame(CScriptFunction* function, ScriptAddr returnCell, LaidOut)
      : next_{function->entry_, kEnter}, function_(function), returnCell_(returnCell) {
    std::uint32_t size = function->frameSize_;
    ScriptAddr base = size != 0 ? g_FrameStack.Push(size, function->argumentBytes_, stackMark_) : 0;
    base_ = base;
    if (base == 0 && size != 0) [[unlikely]] RefuseCells();
  }
  [[gnu::always_inline]] ~CCallFrame() {
    if (base_ == 0) return;
    function_->ReleaseFrameTexts(base_);
    g_FrameStack.Pop(base_, stackMark_);
  }
  CCallFrame(const CCallFrame&) = delete;
  CCallFrame& operator=(const CCallFrame&) = delete;
  // Records of frames that are gone serve the next calls: a list linked
  // through the records themselves.
  static void* operator new(std::size_t size) {
    if (CFreeRecord* record = freeRecords_) {
      freeRecords_ = record->next;
      return record;
    }
    return NewRecord(size);
  }
  static void operator delete(void* record) noexcept {
    auto* free = static_cast<CFreeRecord*>(record);
    free->next = freeRecords_;
    freeRecords_ = free;
  }

  // Makes the frame current, runs the built-in or the function's statements
  // and restores the previous frame and tables. A flow exception or a stop
  // leaves this frame current (no restoring on that path). Stops the run
  // when the chain of frames is too deep or the native stack runs short.
  void Call();
  // Call for a function that IsDirectlyCallable, compiled into the caller
  // (a call node runs such frames through it).
  [[gnu::always_inline]] void CallScript() {
    Link();
    RunBody<false>();
    Unlink();
  }

  // The cell of variable i (a parameter for i below the parameter count);
  // 0 for a const.
  ScriptAddr GetCell(int i) const {
    std::uint32_t offset = function_->GetCellOffset(i);
    return offset == CVariable::kNoFrameCell ? 0 : base_ + offset;
  }
  ScriptAddr GetBase() const { return base_; }
  ScriptAddr GetReturnCell() const { return returnCell_; }
  void SetNext(CStatement* statement, int code) { next_ = {statement, code}; }
  CStatement* GetNextStatement() const { return next_.statement; }
  int GetCode() const { return next_.code; }
  CCallFrame* GetPrevious() const { return previous_; }
  CScriptFunction* GetFunction() const { return function_; }
  // 1 for a frame entered with no frame current, else its previous frame's + 1.
  int GetDepth() const { return depth_; }

 private:
  // Both checks come after the frame became current, so a refused frame is
  // part of the chain that the stop deletes.
  // The usual answer costs one sum and one comparison for both: the stack
  // is short when the frame lies below its low end plus the margin (an
  // unread low end is above every frame, so the first call of a thread
  // reads it; an unknown one, 0, is never short).
  [[gnu::always_inline]] void CheckRoom() const {
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    bool tooDeep = depth_ > kMaxCallDepth;
    if (tooDeep | (here < g_NativeStackLow + function_->GetStackMargin())) [[unlikely]] {
      if (tooDeep || NativeStackShort(function_->GetStackMargin())) RefuseDepth();
    }
  }
  [[noreturn]] void RefuseDepth() const;
  [[noreturn]] void RefuseCells() const;
  struct CFreeRecord {
    CFreeRecord* next;
  };
  static CFreeRecord* freeRecords_;
  static void* NewRecord(std::size_t size);
  // Makes the frame current, after the previous one in the chain, and
  // checks the depth and the native stack.
  [[gnu::always_inline]] void Link() {
    CCallFrame* previous = g_CurrentCallFrame;
    previous_ = previous;
    previousBase_ = g_FrameBase;
    depth_ = previous != nullptr ? previous->depth_ + 1 : 1;
    g_CurrentCallFrame = this;
    g_FrameBase = base_;
    g_StatementCursor = &next_;
    CheckRoom();
  }
  // Makes the previous frame current again.
  [[gnu::always_inline]] void Unlink() {
    g_FrameBase = previousBase_;
    g_CurrentCallFrame = previous_;
    g_StatementCursor = previous_ != nullptr ? &previous_->next_ : nullptr;
  }
  // Enter: the cursor is set to the entry first (a direct call's
  // constructor did it already).
  template <bool Enter>
  [[gnu::always_inline]] void RunBody();
  [[gnu::noinline]] void RunInstallingTables(CSourceFile* file);
  [[gnu::always_inline]] void RunStatements();

  // The chain fields are set when the frame becomes current (Call); only a
  // frame that did is ever found through the chain. The cursor comes first:
  // a frame's address is its cursor's, so making the previous frame current
  // again needs no test for the first frame of a chain.
  CStatementCursor next_;
  CScriptFunction* function_;
  ScriptAddr base_;
  CFrameStack::Mark stackMark_;
  ScriptAddr returnCell_;
  CCallFrame* previous_;
  ScriptAddr previousBase_;
  int depth_;
};


// The cell of a variable in the activation that is current now; 0 when there
// is none (every use of 0 fails the address check).
[[gnu::always_inline]] inline ScriptAddr VariableCell(const CVariable* variable) {
  int level = variable->GetScopeLevel() & 3;
  if (level == kScopeFrame) {
    std::uint32_t offset = variable->GetFrameOffset();
    return g_FrameBase == 0 || offset == CVariable::kNoFrameCell ? 0 : g_FrameBase + offset;
  }
  const ScriptAddr* table = g_VariableTables[level];
  return table == nullptr ? 0 : table[variable->GetSlot()];
}

// Stops the run with the out-of-memory message, naming the current frame's
// function.
[[noreturn]] void ThrowScriptOutOfMemory();
// The same, for a text that could not grow to length bytes: the message says so.
[[noreturn]] void ThrowTextOutOfMemory(std::uint64_t length);

// Stops the run for a variable without a cell: the out-of-memory message when
// its table is installed (its block could not be had), else the bad-address
// message for address 0.
[[noreturn]] void ThrowMissingCell(const CVariable* variable);

// VariableCell for a use that reaches the cell: never 0.
[[gnu::always_inline]] inline ScriptAddr UsableVariableCell(const CVariable* variable) {
  ScriptAddr cell = VariableCell(variable);
  if (cell == 0) [[unlikely]] ThrowMissingCell(variable);
  return cell;
}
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

