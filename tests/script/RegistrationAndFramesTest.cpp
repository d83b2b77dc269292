/*
 * Checks the registry of built-in functions and the frames in which functions run. The
 * registration tests look up the built-ins' symbols, ask for names that collide with them, and
 * take the registry down by hand. The frame tests build small functions from statement nodes,
 * check them with CheckFunctions, start them with RunScriptFunction and read the outcome from
 * g_Trace, which receives the traced values in execution order.
 */
#include "support/ProgramRig.h"

namespace {

using RegistrationTest = ProgramTest;

// A built-in is a CScriptFunction like a scripted one, but with no body, file or position, and it
// counts as checked from the start. Its parameters form a linked list in declaration order, with
// slots numbered from 0.
TEST_F(RegistrationTest, BuiltinSymbolsHoldTheirParameters) {
  CScriptFunction* add = script_->FindFunction("TestAdd");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->GetParameterCount(), 2);
  EXPECT_EQ(add->GetBody(), nullptr);
  EXPECT_EQ(add->GetFile(), nullptr);
  EXPECT_EQ(add->GetPosition(), nullptr);
  EXPECT_TRUE(add->IsChecked());
  const char* names[] = {"arg00", "arg01"};
  int slot = 0;
  for (CVariable* v = add->GetVariables(); v != nullptr; v = v->GetNextVariable(), ++slot) {
    // Must be an ASSERT: with a third parameter in the list, names[slot] would read past the
    // array.
    ASSERT_LT(slot, 2);
    EXPECT_STREQ(v->GetName().GetText(), names[slot]);
    EXPECT_EQ(v->GetType(), 0x120000u);
    EXPECT_EQ(v->GetSlot(), slot);
  }
  // The loop leaves the number of parameters in slot, so a list that is too short fails here.
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(g_BuiltinFunctionCount, 3);
}

TEST_F(RegistrationTest, ABuiltinWithoutParametersHasCountZero) {
  CScriptFunction* reinit = script_->FindFunction("Nothing");
  ASSERT_NE(reinit, nullptr);
  EXPECT_EQ(reinit->GetParameterCount(), 0);
  EXPECT_EQ(reinit->GetVariables(), nullptr);
  // Its frame has no cells at all.
  EXPECT_EQ(reinit->GetFrameSize(), 0u);
}

TEST_F(RegistrationTest, AScriptFunctionCallsTheBuiltin) {
  CScriptFunction* f = Function("f");
  // The inner call yields 2 + 3 = 5, which becomes the argument of the outer one.
  Add(Body(f), {Trace(Call("TestAdd", {IntC(2), IntC(3)}))});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, std::vector<int>{5});
}

// Global variables, functions and map functions share one check against the built-ins. Each
// refusal returns null and logs the same message for the given position, hence three copies.
TEST_F(RegistrationTest, ProgramWideNamesOfBuiltinsAreRefused) {
  const char* position = Pos(2);
  EXPECT_EQ(script_->AddGlobalVariable(new CVariable("TestAdd", kTypeInt, nullptr, kScopeProgram, kSaveNone, nullptr),
                                       position),
            nullptr);
  EXPECT_EQ(script_->AddFunction(new CScriptFunction("TestAdd", kTypeVoid, nullptr, nullptr), position), nullptr);
  EXPECT_EQ(script_->AddMapFunction(new CScriptFunction("TestAdd", kTypeVoid, nullptr, nullptr), position), nullptr);
  std::string message = MainHeader(2) + "Error1008: 識別子 'TestAdd' は既にシステム関数として定義されています。\n";
  EXPECT_EQ(TakeLog(), message + message + message);
  // A file's own static function of that name is no program-wide name; names
  // compare with case.
  EXPECT_NE(main_->AddStaticFunction(new CScriptFunction("TestAdd", kTypeVoid, nullptr, nullptr), position), nullptr);
  EXPECT_NE(script_->AddFunction(new CScriptFunction("testadd", kTypeVoid, nullptr, nullptr), position), nullptr);
  // TakeLog empties the log as it returns it, so this sees only what the two accepted additions
  // wrote.
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(RegistrationTest, FreeingTakesTheWholeListAndIsHarmlessTwice) {
  // Shutdown order: variables, the program, its live objects, the built-ins.
  script_->InitVariables();
  script_->FreeVariables();
  delete script_;
  // A fresh program replaces the deleted one at once, so script_ never dangles.
  script_ = new CScript;
  DeleteAllLiveObjects();
  FreeBuiltinFunctions();
  EXPECT_EQ(g_BuiltinFunctions, nullptr);
  EXPECT_EQ(g_BuiltinFunctionCount, 0);
  // Every symbol and parameter of the built-ins' registry went with it.
  CScriptObject** program = g_LiveObjectList;
  // CountLiveObjects counts the list in force, so the built-ins' list is switched in for the count
  // and the program's list put back afterwards.
  SetLiveObjectList(&g_BuiltinLiveObjects);
  EXPECT_EQ(CountLiveObjects(), 0u);
  SetLiveObjectList(program);
  FreeBuiltinFunctions();
  EXPECT_EQ(g_BuiltinFunctions, nullptr);
}

using FrameTest = ProgramTest;

TEST_F(FrameTest, AFunctionWithoutVariablesHasNoCellTable) {
  CScriptFunction* f = Function("f");
  Add(Body(f), {Trace(7)});
  ASSERT_TRUE(CheckFunctions());
  EXPECT_EQ(f->GetFrameSize(), 0u);
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, std::vector<int>{7});
}

TEST_F(FrameTest, AnEmptyBodyReturnsAtOnceAndLeavesTheResultCell) {
  CScriptFunction* empty = Function("empty", kTypeInt);
  Body(empty);
  CScriptFunction* f = Function("f");
  // Called twice to show that the result is 0 on a repeated call too, not a value left from the
  // first.
  Add(Body(f), {Trace(Call("empty")), Trace(Call("empty"))});
  ASSERT_TRUE(CheckFunctions());
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, (std::vector<int>{0, 0}));
}

// void r(int n) { int local; local = n; if (0 < n) r(n - 1); Trace(local); }
TEST_F(FrameTest, RecursionKeepsEachActivationsLocals) {
  // The trace comes after the recursive call, so values appear while the calls unwind: r(100)
  // descends to r(0), which traces 0 first, and the outermost call traces 100 last. A local shared
  // between activations would show 0 throughout.
  CScriptFunction* r = Function("r", kTypeVoid, {{"n", kTypeInt}});
  CBlockStatement* body = Body(r);
  Auto(body, "local");
  Add(body, {Do(Set(Ref("local"), Ref("n"))),
             new CIfStatement(nullptr, Less(IntC(0), Ref("n")),
                              Do(Call("r", {Plus(Ref("n"), IntC(-1))})), nullptr),
             Trace(Ref("local"))});
  CScriptFunction* f = Function("f");
  Add(Body(f), {Do(Call("r", {IntC(100)}))});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  EXPECT_TRUE(RunScriptFunction(f));
  std::vector<int> expected;
  for (int i = 0; i <= 100; ++i) expected.push_back(i);
  EXPECT_EQ(g_Trace, expected);
}

TEST_F(FrameTest, ANormalRunPutsBackTheFrameAndTables) {
  CScriptFunction* f = Function("f");
  CBlockStatement* body = Body(f);
  StaticLocal(body, "s", {IntC(3)});
  Add(body, {Trace(Ref("s"))});
  ASSERT_TRUE(CheckFunctions());
  script_->InitVariables();
  // Whatever was installed before the run is there after it.
  ScriptAddr a[1] = {0}, b[1] = {0}, c[1] = {0};
  // Only the addresses of these arrays matter. They stand for the tables of an outer run, which
  // the inner run must replace to reach its own variables and then reinstall.
  g_VariableTables[0] = a;
  g_VariableTables[1] = b;
  g_VariableTables[2] = c;
  // Entry 3 is read rather than replaced, because InitVariables has already run and the test only
  // needs to see that the entry survives.
  ScriptAddr* program = g_VariableTables[3];
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, std::vector<int>{3});
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_EQ(g_VariableTables[0], a);
  EXPECT_EQ(g_VariableTables[1], b);
  EXPECT_EQ(g_VariableTables[2], c);
  EXPECT_EQ(g_VariableTables[3], program);
}

}  // namespace
