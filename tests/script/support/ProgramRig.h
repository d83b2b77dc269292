/*
 * Keeps two live-object registries apart, one for the built-ins and one for the program under
 * test, then lets a test assemble that program node by node. Tests build from the outside in:
 * Function sets g_CurrentFunction, Body and Nested set g_CurrentBlock, and variables and
 * statements go into the blocks these return. CheckFunctions and CheckGlobals then walk what was
 * added to script_. When the program runs, the native handlers take their arguments from
 * g_CurrentCallFrame, and Trace leaves its values in g_Trace for the test to compare.
 */
#pragma once
// Hand-built script programs for the run-time tests: a program with a
// source tree (folder "Scripts", file "Main"), test built-ins registered
// through the registration interface (Trace, TestAdd, Less, Equal), and
// small builders for functions, blocks, variables, expressions and
// statements, standing in for the parsers.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "../ScriptTestRig.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CastOperator.h"
#include "script/nodes/FunctionCall.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/VariableReference.h"
#include "script/runtime/BlockStatement.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/ExpressionStatement.h"
#include "script/runtime/JumpStatements.h"
#include "script/runtime/LabelStatements.h"
#include "script/runtime/LoopStatements.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SelectionStatements.h"

// What Trace(int) recorded.
inline std::vector<int> g_Trace;

// Reads the cell as a 32-bit int without checking type or index, so the built-in's registered
// parameter list must have an int at position i.
inline std::int32_t IntArgument(int i) { return ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(i)); }
inline void ReturnInt(std::int32_t value) {
  // A return cell of 0 means that there is no place for the result, so the value is dropped
  // instead of written to address 0.
  if (g_CurrentCallFrame->GetReturnCell() != 0) WriteScript(g_CurrentCallFrame->GetReturnCell(), value);
}

inline void TraceBuiltin() { g_Trace.push_back(IntArgument(0)); }
inline void TestAddBuiltin() { ReturnInt(IntArgument(0) + IntArgument(1)); }
inline void LessBuiltin() { ReturnInt(IntArgument(0) < IntArgument(1) ? 1 : 0); }
inline void EqualBuiltin() { ReturnInt(IntArgument(0) == IntArgument(1) ? 1 : 0); }

// Registers one built-in with the registry in force.
inline void RegisterBuiltin(const char* name, ScriptType result, std::initializer_list<ScriptType> parameters,
                            NativeHandler handler) {
  // Parameters can be added only between the begin and end calls, in list order: Less compares
  // cell 0 with cell 1 and relies on it. An empty list, as for Nothing, goes straight from begin
  // to end.
  BeginBuiltinFunction(name, result, handler);
  for (ScriptType t : parameters) AddBuiltinParameter(t);
  EndBuiltinParameters();
}

class ProgramTest : public ScriptNodeTest {
 public:
  using ScriptNodeTest::Const;
  using ScriptNodeTest::IntC;

  // The program's text: positions on its lines give messages real lines.
  static constexpr const char* kProgramText = "line one\nline two\nline three\nline four\nline five\n";

  void SetUp() override {
    ScriptNodeTest::SetUp();
    // Remembers the registry that the base SetUp put in force. It has to be back in force before
    // the script, folder and nodes are created, or they would be listed among the built-ins.
    CScriptObject** programRegistry = g_LiveObjectList;
    g_BuiltinLiveObjects = nullptr;
    SetLiveObjectList(&g_BuiltinLiveObjects);
    RegisterBuiltin("Trace", kTypeVoid, {kTypeInt}, TraceBuiltin);
    RegisterBuiltin("TestAdd", kTypeInt, {kTypeInt, kTypeInt}, TestAddBuiltin);
    RegisterBuiltin("Less", kTypeInt, {kTypeInt, kTypeInt}, LessBuiltin);
    RegisterBuiltin("Equal", kTypeInt, {kTypeInt, kTypeInt}, EqualBuiltin);
    RegisterBuiltin("Nothing", kTypeVoid, {}, [] {});
    // An override runs while the built-ins' registry is in force and before this test's script_
    // and main_ exist, so it should only register built-ins.
    RegisterMore();
    SetLiveObjectList(programRegistry);

    script_ = new CScript;
    g_CurrentScript = script_;
    auto* root = new CScriptFolder(nullptr, "Scripts");
    main_ = static_cast<CSourceFile*>(root->NewFile("Main"));
    root->SetFirstFile(main_);
    script_->SetRootFolder(root);
    main_->SetText(kProgramText);
    g_CurrentSourceFile = main_;
    g_CurrentFileName = main_->GetPath();
    g_Trace.clear();
  }
  // Takes the program down before the built-ins. FreeVariables is called through script_, so it
  // has to come before the delete, and g_CurrentBlock is cleared so that it does not carry a block
  // of this program into the next test.
  void TearDown() override {
    ReclaimFrames();
    script_->FreeVariables();
    delete script_;
    g_CurrentBlock = nullptr;
    ScriptNodeTest::TearDown();
    FreeBuiltinFunctions();
  }
  // More built-ins of a test, registered with the others.
  virtual void RegisterMore() {}

  // A position at the start of line n of the program's text.
  const char* Pos(int n) const {
    const char* p = main_->GetText();
    // Steps over n - 1 newlines: Pos(3) passes two and lands on the start of "line three". The
    // text has five newlines, so n may be at most 6, which is the closing NUL; beyond that strchr
    // finds nothing.
    for (int i = 1; i < n; ++i) p = std::strchr(p, '\n') + 1;
    return p;
  }
  // The head of a message at that line; a test appends the message text. MainHeader(3) gives the
  // path, a newline, "Line: 3" and a newline.
  static std::string MainHeader(int line) { return "Scripts\\Main\nLine: " + std::to_string(line) + "\n"; }

  // A program-wide function, made the function being compiled, with its
  // parameters.
  CScriptFunction* Function(const char* name, ScriptType result = kTypeVoid,
                            std::initializer_list<std::pair<const char*, ScriptType>> parameters = {}) {
    auto* f = new CScriptFunction(name, result, nullptr, nullptr);
    // Set before the parameters are made, and left on this function until the next call of
    // Function.
    g_CurrentFunction = f;
    for (auto [n, t] : parameters) f->AddVariable(new CVariable(n, t, nullptr, kScopeFrame, kSaveNone, nullptr));
    f->EndParameters();
    script_->AddFunction(f, nullptr);
    return f;
  }
  // The function's outermost block, made the current block.
  CBlockStatement* Body(CScriptFunction* f) {
    // The null parent makes this the outermost block.
    auto* block = new CBlockStatement(nullptr, nullptr);
    f->SetBody(block);
    g_CurrentBlock = block;
    return block;
  }
  // A block inside another, made the current block (the caller places it).
  CBlockStatement* Nested(CBlockStatement* parent) {
    auto* block = new CBlockStatement(nullptr, parent);
    // Stays on the inner block afterwards; a test that goes on in the parent has to set
    // g_CurrentBlock itself.
    g_CurrentBlock = block;
    return block;
  }
  CVariable* Auto(CBlockStatement* block, const char* name, ScriptType type = kTypeInt,
                  std::initializer_list<CExpression*> initialisers = {}, CExpression* size = nullptr,
                  const char* position = nullptr) {
    auto* v = new CVariable(name, type, position, kScopeFrame, kSaveNone, size);
    for (CExpression* e : initialisers) v->AddInitialiser(e);
    // Initialisers are attached before the declaration. Callers get the pointer that DeclareAuto
    // returns, not v, and should use that one.
    return block->DeclareAuto(v, position);
  }
  CVariable* StaticLocal(CBlockStatement* block, const char* name, std::initializer_list<CExpression*> initialisers = {}) {
    auto* v = new CVariable(name, kTypeInt, nullptr, kScopeStaticLocal, kSaveNone, nullptr);
    for (CExpression* e : initialisers) v->AddInitialiser(e);
    return block->DeclareStatic(v, nullptr);
  }
  CVariable* Global(const char* name, ScriptType type, int saveClass, std::initializer_list<CExpression*> initialisers = {},
                    CExpression* size = nullptr) {
    auto* v = new CVariable(name, type, nullptr, kScopeProgram, saveClass, size);
    for (CExpression* e : initialisers) v->AddInitialiser(e);
    // Goes to the script rather than to a block, so no function or body need exist yet.
    return script_->AddGlobalVariable(v, nullptr);
  }

  // Untyped expressions as the parsers build them.
  static CExpression* Ref(const char* name) { return CVariableReference<>::Create(nullptr, name); }
  static CExpression* Call(const char* name, std::initializer_list<CExpression*> arguments = {},
                           const char* position = nullptr) {
    auto* call = CFunctionCall<>::Create(position, name);
    for (CExpression* a : arguments) call->AddArgument(a);
    return call;
  }
  static CExpression* Set(CExpression* target, CExpression* value) {
    return CAssignOperator<>::Create(nullptr, target, value);
  }
  static CExpression* PostInc(CExpression* e) { return CPostIncrementOperator<>::Create(nullptr, e); }
  static CExpression* Str(const char* text) { return Const<String>(kTypeString, CString(text)); }
  static CExpression* Dbl(double v) { return Const<Double>(kTypeDouble, v); }

  // Statements.
  static CStatement* Do(CExpression* e, const char* position = nullptr) { return new CExpressionStatement(position, e); }
  // Builds a script call rather than recording at once: the value reaches g_Trace when the
  // statement runs, so g_Trace shows the order of execution.
  static CStatement* Trace(CExpression* e) { return Do(Call("Trace", {e})); }
  // Trace(0) picks this overload too, since a literal 0 is an exact int and would need a
  // conversion to become a null pointer.
  static CStatement* Trace(int v) { return Trace(IntC(v)); }
  static void Add(CBlockStatement* block, std::initializer_list<CStatement*> statements) {
    for (CStatement* s : statements) block->AddStatement(s);
  }
  template <class Loop>
  static Loop* WithBody(Loop* loop, CStatement* body) {
    loop->SetBody(body);
    return loop;
  }
  template <class Label>
  static Label* Labelled(Label* label, CStatement* statement) {
    label->SetStatement(statement);
    return label;
  }

  // Checks every function of the program, as the program's check pass does.
  bool CheckFunctions() {
    bool all = true;
    for (CScriptFunction* f = script_->GetFunctions(); f != nullptr; f = f->GetNextFunction()) {
      // CheckBody stands on the left so that it runs even after a failure; with all first, the &&
      // would skip the remaining functions and their messages. With no functions the result is
      // true.
      all = f->CheckBody() && all;
    }
    return all;
  }
  bool CheckGlobals() {
    bool all = true;
    // Same order as in CheckFunctions: if the second of three variables fails, all goes true,
    // false, false, and the third is still checked.
    for (CVariable* v = script_->GetVariables(); v != nullptr; v = v->GetNextVariable()) all = v->Check() && all;
    return all;
  }

  CScript* script_ = nullptr;
  // Not deleted by TearDown; it hangs in the script's folder tree.
  CSourceFile* main_ = nullptr;
};
