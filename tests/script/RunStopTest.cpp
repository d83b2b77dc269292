/*
 * Covers the ways a script run can end early: a C++ exception that leaves through the interpreter,
 * recursion that goes too deep, and a write to a bad address. Exceptions such as CExitHandler
 * leave the frame chain standing until DeleteCurrentCallFrame reclaims it, while the other two
 * make RunScriptFunction return false with a message box and everything put back. Extra built-ins
 * trigger these endings, and one of them starts a nested run, so the tests can tell which run is
 * stopped.
 */
#include "foundation/core/FlowExceptions.h"
#include "support/ProgramRig.h"

namespace {

// The built-ins' lambdas capture nothing, so the nested function and its result travel through
// globals. SetUp resets both before each test.
CScriptFunction* g_Inner = nullptr;
bool g_InnerResult = true;

class RunStopTest : public ProgramTest {
 public:
  void RegisterMore() override {
    RegisterBuiltin("ExitMap", kTypeVoid, {}, [] { throw CExitHandler(); });
    // A nested run, as built-ins that start scripts make one.
    RegisterBuiltin("RunInner", kTypeVoid, {}, [] { g_InnerResult = RunScriptFunction(g_Inner); });
    // Address 0x10 is no valid script cell, so this write stops the run.
    RegisterBuiltin("Poke", kTypeVoid, {}, [] { WriteScript<std::int32_t>(0x10, 1); });
  }
  void SetUp() override {
    ProgramTest::SetUp();
    g_Inner = nullptr;
    g_InnerResult = true;
  }

  // void name() { statements }
  CScriptFunction* Void(const char* name, std::initializer_list<CStatement*> statements) {
    // The statements are arguments, built before this function exists. That works for Call, which
    // takes a name that is bound later, but not for Ref, which needs the body first; Recursive
    // therefore does not use this helper.
    CScriptFunction* f = Function(name);
    Add(Body(f), statements);
    return f;
  }
  // void r() { r(); }
  CScriptFunction* Endless() { return Void("r", {Do(Call("r"))}); }
  // void r(int n) { if (0 < n) r(n - 1); Trace(n); }
  CScriptFunction* Recursive() {
    CScriptFunction* r = Function("r", kTypeVoid, {{"n", kTypeInt}});
    CBlockStatement* body = Body(r);  // names are bound in it
    Add(body, {new CIfStatement(nullptr, Call("Less", {IntC(0), Ref("n")}),
                                Do(Call("r", {Call("TestAdd", {Ref("n"), IntC(-1)})})), nullptr),
               Trace(Ref("n"))});
    return r;
  }
  // Holds only for tests that installed no tables of their own. Level 3 is left out because it
  // belongs to the program, not to a frame.
  void ExpectNothingInstalled() {
    EXPECT_EQ(g_CurrentCallFrame, nullptr);
    for (int level = 0; level < 3; ++level) EXPECT_EQ(g_VariableTables[level], nullptr) << level;
  }
};

TEST_F(RunStopTest, AFlowExceptionAbandonsTheChainUntilItIsDeleted) {
  CStatement* after = Trace(9);
  Void("h", {Do(Call("ExitMap")), after});
  Void("g", {Do(Call("h"))});
  CScriptFunction* f = Void("f", {Do(Call("g"))});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  // The frames are f, g, h and ExitMap, which gives the depth of 4 below.
  EXPECT_THROW(RunScriptFunction(f), CExitHandler);
  // Nothing was put back: the built-in's frame is current, three script
  // frames behind it, and h has already named its next statement.
  ASSERT_NE(g_CurrentCallFrame, nullptr);
  EXPECT_EQ(g_CurrentCallFrame->GetFunction()->GetName(), CString("ExitMap"));
  EXPECT_EQ(g_CurrentCallFrame->GetDepth(), 4);
  EXPECT_EQ(g_CurrentCallFrame->GetPrevious()->GetNextStatement(), after);
  // The game-flow loop's reset reclaims the whole chain.
  DeleteCurrentCallFrame();
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_EQ(g_VariableTables[0], nullptr);
  // With no chain left, a second call must do nothing.
  DeleteCurrentCallFrame();
  // The next run works.
  CScriptFunction* next = Void("next", {Trace(1)});
  // This function was added after CheckFunctions ran, so its own body is checked separately.
  ASSERT_TRUE(next->CheckBody());
  EXPECT_TRUE(RunScriptFunction(next));
  EXPECT_EQ(g_Trace, std::vector<int>{1});
}

TEST_F(RunStopTest, AFlowExceptionPassesThroughANestedRun) {
  g_Inner = Void("inner", {Do(Call("ExitMap"))});
  CScriptFunction* f = Void("f", {Do(Call("RunInner")), Trace(1)});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  EXPECT_THROW(RunScriptFunction(f), CExitHandler);
  // The nested run links its frames onto the outer chain: f, RunInner, inner, ExitMap. One delete
  // therefore reclaims both runs.
  EXPECT_EQ(g_CurrentCallFrame->GetDepth(), 4);
  DeleteCurrentCallFrame();
  ExpectNothingInstalled();
  EXPECT_TRUE(g_Trace.empty());
}

TEST_F(RunStopTest, EndlessRecursionStopsTheRun) {
  CScriptFunction* r = Endless();
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  ScriptAddr a[1] = {0}, b[1] = {0}, c[1] = {0};
  // Non-null tables show that a stopped run restores what it found, rather than just clearing the
  // entries.
  g_VariableTables[0] = a;
  g_VariableTables[1] = b;
  g_VariableTables[2] = c;
  // Taken just before the run, so the comparison afterwards covers exactly the cells that the
  // frames allocated.
  std::uint32_t blocks = GetScriptMemoryStats().liveBlocks;
  EXPECT_FALSE(RunScriptFunction(r));
  EXPECT_EQ(Boxes().Texts(),
            std::vector<std::string>{"関数 'r' の呼び出しが深すぎるため、スクリプトの実行を中止しました。"});
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_EQ(g_VariableTables[0], a);
  EXPECT_EQ(g_VariableTables[1], b);
  EXPECT_EQ(g_VariableTables[2], c);
  // Every frame's cells were given back.
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, blocks);
  EXPECT_TRUE(g_Trace.empty());
}

TEST_F(RunStopTest, AStopInANestedRunEndsOnlyThatRun) {
  g_Inner = Endless();
  CScriptFunction* f = Void("f", {Do(Call("RunInner")), Trace(1)});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  // The outer run goes on after RunInner and traces 1; only the nested result is false, and just
  // one box appears.
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_FALSE(g_InnerResult);
  EXPECT_EQ(g_Trace, std::vector<int>{1});
  EXPECT_EQ(Boxes().Texts().size(), 1u);
  ExpectNothingInstalled();
}

// Guards the depth limit from below: f and 1001 activations of r, for n from 1000 down to 0, must
// fit, plus a frame for the built-in called at the bottom.
TEST_F(RunStopTest, ALegitimateDeepRecursionCompletes) {
  CScriptFunction* r = Recursive();
  CScriptFunction* f = Void("f", {Do(Call("r", {IntC(1000)}))});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_TRUE(Boxes().Texts().empty());
  ASSERT_EQ(g_Trace.size(), 1001u);
  EXPECT_EQ(g_Trace.front(), 0);
  EXPECT_EQ(g_Trace.back(), 1000);
  (void)r;
}

TEST_F(RunStopTest, ABadAddressStopsTheRunWithItsText) {
  CScriptFunction* f = Void("f", {Trace(1), Do(Call("Poke")), Trace(2)});
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  EXPECT_FALSE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, std::vector<int>{1});
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  // The box shows the address as eight hexadecimal digits. Trace(1) ran before the stop and
  // Trace(2) never does.
  EXPECT_NE(Boxes().Texts()[0].find("00000010"), std::string::npos);
  ExpectNothingInstalled();
}

}  // namespace
