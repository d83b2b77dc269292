/*
 * Tests how calls to script functions and references to variables are resolved and run, with
 * native C++ handlers standing for the script functions. A test registers a handler through
 * Native, builds an untyped call node through Call, and evaluates the typed node that Resolve
 * returns; a null result means refusal, and TakeLog then gives the messages. The handlers read
 * arguments from the cells of g_CurrentCallFrame and write the result to its return cell. The
 * recursive handlers also reach their own call node through file-level globals, so a test must set
 * those before the first call.
 */
#include "ScriptTestRig.h"
#include "foundation/core/Format.h"
#include "script/nodes/FunctionCall.h"
#include "script/nodes/SizeofOperator.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/VariableReference.h"

namespace {

// Logs "callee" before it reads its cells, so g_ProbeLog shows whether the argument probes ran
// ahead of the body.
void TestAdd() {
  g_ProbeLog.push_back("callee");
  std::int32_t a = ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(0));
  std::int32_t b = ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(1));
  WriteScript<std::int32_t>(g_CurrentCallFrame->GetReturnCell(), WrapAdd(a, b));
}

void WritesNothing() {}

// Each of its four arguments times 1, 10, 100 and 1000.
void Weigh() {
  std::int32_t sum = 0;
  // The weights make the sum depend on position as well as value: arguments 1, 2, 3, 4 give 4321,
  // and swapping the first two would give 4312.
  for (int i = 0, weight = 1; i < 4; ++i, weight *= 10) {
    sum += ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(i)) * weight;
  }
  WriteScript<std::int32_t>(g_CurrentCallFrame->GetReturnCell(), sum);
}

// Writes its argument as the result unless the argument is 0.
void WritesWhenAsked() {
  std::int32_t value = ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(0));
  // For 0 the return cell is not touched, so the caller sees whatever the cell held before.
  if (value != 0) WriteScript<std::int32_t>(g_CurrentCallFrame->GetReturnCell(), value);
}

// Calls itself through one call node, one level per call, without end.
CExpression* g_RecursiveCall = nullptr;
// Levels entered so far; it is never lowered on the way out, so a test sets it to 0 before it
// starts the recursion.
int g_Depth = 0;
void Recurse() {
  ++g_Depth;
  g_RecursiveCall->Execute();
}

// Counts down through the same call node; each level reads its own
// parameter after the inner call returns.
CExpression* g_CountdownCall = nullptr;
CExpression* g_OwnParameter = nullptr;  // a reference to Countdown's parameter
// One cell shared by all levels: a level overwrites it just before the inner call, whose argument
// expression reads it.
ScriptAddr g_NextArgument = 0;
// Filled as the levels return, so the innermost value comes first.
std::vector<int> g_Seen;
void Countdown() {
  std::int32_t n = ReadScript<std::int32_t>(g_CurrentCallFrame->GetCell(0));
  // Taken before the inner call, so the write at the end goes to this level's cell without asking
  // again which frame is current.
  ScriptAddr result = g_CurrentCallFrame->GetReturnCell();
  if (n > 0) {
    // The callee's argument is n - 1, written into a cell the node reads.
    WriteScript<std::int32_t>(g_NextArgument, n - 1);
    g_CountdownCall->Execute();
  }
  // Runs after the inner call on purpose. Were the parameter cell shared between levels, the
  // innermost call would have left 0 in it and all the entries would be 0.
  g_Seen.push_back(g_OwnParameter->EvaluateInt());
  WriteScript<std::int32_t>(result, n * 10);
}

class CallAndReferenceTest : public ScriptNodeTest {
 protected:
  void SetUp() override {
    ScriptNodeTest::SetUp();
    // The script is created after the base fixture is set up and made current at once; the
    // functions and globals of the tests are added to it.
    script_ = new CScript;
    g_CurrentScript = script_;
  }
  void TearDown() override {
    // Frames that a test left behind, as after the endless recursion, are reclaimed while the
    // script that owns the functions still exists.
    ReclaimFrames();
    delete script_;
    ScriptNodeTest::TearDown();
  }

  // Registers a native function whose parameters are named arg00, arg01 and so on in order.
  // EndParameters comes after the last parameter is added and before the function joins the
  // script.
  CScriptFunction* Native(const char* name, ScriptType result, std::vector<ScriptType> parameters,
                          NativeHandler handler) {
    auto* f = new CScriptFunction(name, result, nullptr, handler);
    int i = 0;
    for (ScriptType t : parameters) {
      f->AddVariable(new CVariable(FormatText("arg%02d", i++), t, nullptr, kScopeFrame, kSaveNone, nullptr));
    }
    f->EndParameters();
    return script_->AddFunction(f, nullptr);
  }

  // Returns the typed call, or null when the name or an argument is refused. Tests that compare a
  // message pass a position, since the message header carries its line.
  CExpression* Call(const char* name, std::vector<CExpression*> arguments, const char* position = nullptr) {
    auto* call = CFunctionCall<>::Create(position, name);
    for (CExpression* a : arguments) call->AddArgument(a);
    return call->Resolve();
  }

  CScript* script_ = nullptr;
};

TEST_F(CallAndReferenceTest, ReferencesReadTheCellOfTheCurrentTables) {
  auto* x = script_->AddGlobalVariable(new CVariable("x", kTypeInt, nullptr, kScopeProgram, kSaveNone, nullptr), nullptr);
  ScriptAddr table[1] = {ScriptAlloc(4)};
  // x is the one global here and its cell is entry 0 of this table. The table is a local array, so
  // the address of a cell can be swapped below.
  g_VariableTables[kScopeProgram] = table;
  WriteScript<std::int32_t>(table[0], 7);
  CExpression* ref = CVariableReference<>::Create(Line(1), "x")->Resolve();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetType(), kTypeInt);
  EXPECT_TRUE(ref->IsLValue());
  EXPECT_EQ(ref->EvaluateInt(), 7);
  // The table entry now points to a new cell while ref stays the same node, so reading 8 instead
  // of 7 shows that the address is looked up at evaluation.
  table[0] = ScriptAlloc(4);
  WriteScript<std::int32_t>(table[0], 8);
  EXPECT_EQ(ref->EvaluateInt(), 8);  // nothing cached
  EXPECT_EQ(ref->GetAddress(), table[0]);
  // An lvalue: ++x steps the cell.
  EvaluateAs<Int>(CPreIncrementOperator<>::Create(nullptr, CVariableReference<>::Create(nullptr, "x"))->Resolve());
  EXPECT_EQ(ReadScript<std::int32_t>(table[0]), 9);
  (void)x;
}

TEST_F(CallAndReferenceTest, ConstantsArraysAndUnknownNames) {
  auto* k = script_->AddGlobalVariable(new CVariable("k", kTypeDouble, nullptr, kScopeProgram, kConst, nullptr), nullptr);
  k->AddInitialiser(Const<Double>(kTypeDouble, 2.5));
  // The initialiser is checked before k is referenced; the reference then resolves to a constant
  // with the value 2.5.
  ASSERT_TRUE(k->Check());
  CExpression* constant = CVariableReference<>::Create(Line(1), "k")->Resolve();
  ASSERT_NE(constant, nullptr);
  EXPECT_TRUE(constant->IsConstant());
  EXPECT_FALSE(constant->IsLValue());
  // The reference was made at Line(1), yet the node that stands for a constant carries no
  // position.
  EXPECT_EQ(constant->GetPosition(), nullptr);
  EXPECT_EQ(EvaluateAs<Double>(constant), 2.5);

  auto* a = new CVariable("a", kTypeInt, nullptr, kScopeProgram, kSaveNone, Const<Int>(kTypeInt, 10));
  // The element count is set by hand to the same 10 that the size expression holds.
  a->SetElementCount(10);
  script_->AddGlobalVariable(a, nullptr);
  CExpression* array = CVariableReference<>::Create(Line(1), "a")->Resolve();
  EXPECT_EQ(array->GetType(), 0x00120001u);
  EXPECT_EQ(array->GetArrayLength(), 10);
  EXPECT_FALSE(array->IsLValue());
  // sizeof sees the whole array, 10 elements of 4 bytes, and not a single address.
  EXPECT_EQ(CSizeofOperator<>::Create(nullptr, array)->Resolve()->EvaluateInt(), 40);

  // The elements have the type that the reference to a had above. The reference is made from the
  // variable itself, without a search by name, and sizeof gives 5 * 4 = 20.
  auto* q = new CVariable("q", 0x00120001, nullptr, kScopeProgram, kSaveNone, Const<Int>(kTypeInt, 5));
  q->SetElementCount(5);
  script_->AddGlobalVariable(q, nullptr);
  CExpression* pointers = CreateIdentifierReference(nullptr, "q", q);
  EXPECT_EQ(pointers->GetType(), 0x00120002u);
  EXPECT_NE(dynamic_cast<CTypedExpression<PtrP>*>(pointers), nullptr);
  EXPECT_EQ(CSizeofOperator<>::Create(nullptr, pointers)->Resolve()->EvaluateInt(), 20);

  EXPECT_EQ(CVariableReference<>::Create(Line(3), "nothing")->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error1002: 'nothing': 定義されていない識別子です。\n");
}

TEST_F(CallAndReferenceTest, ArgumentsAreConvertedStrictly) {
  Native("TestAdd", kTypeInt, {kTypeInt, kTypeInt}, TestAdd);
  // 2.9 is cut to 2 with a warning while the call is resolved, so the later evaluation gives 1 + 2
  // = 3. The call is not constant although both arguments are.
  CExpression* call = Call("TestAdd", {IntC(1), Const<Double>(kTypeDouble, 2.9)}, Line(2));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(TakeLog(), Header(2) +
                           "Warning0001: 'cast': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n");
  EXPECT_EQ(call->EvaluateInt(), 3);
  EXPECT_FALSE(call->IsConstant());

  // Two messages come in order: the failed cast first, then the call, which counts its arguments
  // from 1.
  EXPECT_EQ(Call("TestAdd", {Const<String>(kTypeString, "7"), IntC(1)}, Line(2)), nullptr);
  EXPECT_EQ(TakeLog(), Header(2) + "Error2006: 'cast': 'string' から 'int' に変換することはできません。\n" +
                           Header(2) + "Error1005: 'TestAdd': 1 個目の実引数が不正です。\n");

  EXPECT_EQ(Call("TestAdd", {IntC(1), IntC(2), IntC(3)}, Line(3)), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error1004: 'TestAdd': 関数が不正な 3 個の実引数をともなって呼び出されました。\n");

  // A map function is found by name but refused with its own error, unlike the missing name below.
  script_->AddMapFunction(new CScriptFunction("MapOne", kTypeVoid, nullptr, nullptr), nullptr);
  EXPECT_EQ(Call("MapOne", {}, Line(1)), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error1003: 'MapOne': マップ関数を直接呼び出すことはできません。\n");
  EXPECT_EQ(Call("Missing", {}, Line(1)), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error1002: 'Missing': 定義されていない識別子です。\n");

  // A pointer parameter takes 0 as null, and refuses 1 with Error1005 only.
  Native("TakesPointer", kTypeVoid, {0x00120001}, WritesNothing);
  // Its log is not taken here, so the exact comparison two lines on also shows that passing 0
  // added no message.
  EXPECT_NE(Call("TakesPointer", {IntC(0)}), nullptr);
  EXPECT_EQ(Call("TakesPointer", {IntC(1)}, Line(1)), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error1005: 'TakesPointer': 1 個目の実引数が不正です。\n");
}

TEST_F(CallAndReferenceTest, ArgumentsRunLeftToRightBeforeTheCallee) {
  Native("TestAdd", kTypeInt, {kTypeInt, kTypeInt}, TestAdd);
  // 40 + 2 is 42 in either order; the order itself is proved by the log.
  CExpression* call = Call("TestAdd", {new CProbe<Int>(kTypeInt, 40, "first"), new CProbe<Int>(kTypeInt, 2, "second")});
  EXPECT_EQ(call->EvaluateInt(), 42);
  EXPECT_EQ(g_ProbeLog, (std::vector<std::string>{"first", "second", "callee"}));
}

// A parser node made with room for some arguments takes further ones in a
// list behind them; the typed call gets them all, in the order added.
TEST_F(CallAndReferenceTest, ArgumentsBeyondTheRoomFollowTheOnesInIt) {
  Native("Weigh", kTypeInt, {kTypeInt, kTypeInt, kTypeInt, kTypeInt}, Weigh);
  // Room for two, so "c" and "d" are the ones that go beyond it.
  CCallSyntax* syntax = CCallSyntax::Create(nullptr, "Weigh", 2);
  const char* names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) syntax->AddArgument(new CProbe<Int>(kTypeInt, i + 1, names[i]));
  CExpression* call = syntax->Resolve();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->EvaluateInt(), 1 * 1 + 2 * 10 + 3 * 100 + 4 * 1000);
  EXPECT_EQ(g_ProbeLog, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(CallAndReferenceTest, TheResultCellStartsAtZeroAndKeepsItsValue) {
  Native("Nothing", kTypeInt, {}, WritesNothing);
  Native("NothingText", kTypeString, {}, WritesNothing);
  EXPECT_EQ(Call("Nothing", {})->EvaluateInt(), 0);
  EXPECT_STREQ(EvaluateAs<String>(Call("NothingText", {})).GetText(), "");
  // A call that writes nothing leaves what the previous call through the
  // same node wrote.
  Native("WritesWhenAsked", kTypeInt, {kTypeInt}, WritesWhenAsked);
  ScriptAddr argument = ScriptAlloc(4);
  // The argument is read from the cell at each evaluation, which lets one node run first with 9
  // and then with 0.
  CExpression* call = Call("WritesWhenAsked", {At(kTypeInt, argument)});
  WriteScript<std::int32_t>(argument, 9);
  EXPECT_EQ(call->EvaluateInt(), 9);
  WriteScript<std::int32_t>(argument, 0);
  EXPECT_EQ(call->EvaluateInt(), 9);
}

TEST_F(CallAndReferenceTest, AStaticFunctionHidesAProgramFunction) {
  Native("Same", kTypeInt, {}, WritesNothing);
  // The two functions differ in result type, so a double result tells that the static one was
  // chosen.
  auto* local = new CScriptFunction("Same", kTypeDouble, nullptr, WritesNothing);
  local->EndParameters();
  g_CurrentSourceFile->AddStaticFunction(local, nullptr);
  EXPECT_EQ(Call("Same", {})->GetType(), kTypeDouble);
}

TEST_F(CallAndReferenceTest, RecursionThroughOneNodeKeepsEachLevelApart) {
  CScriptFunction* countdown = Native("Countdown", kTypeInt, {kTypeInt}, Countdown);
  // "arg00" is the name Native gave the parameter. Countdown evaluates this reference at each
  // level, so it must exist before the first call.
  g_OwnParameter = CreateIdentifierReference(nullptr, "arg00", countdown->GetVariables());
  g_NextArgument = ScriptAlloc(4);
  g_CountdownCall = Call("Countdown", {At(kTypeInt, g_NextArgument)});
  WriteScript<std::int32_t>(g_NextArgument, 5);
  g_Seen.clear();
  // The outermost level writes 5 * 10; the inner results, 0 to 40, must not replace it.
  EXPECT_EQ(g_CountdownCall->EvaluateInt(), 50);
  EXPECT_EQ(g_Seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
}

TEST_F(CallAndReferenceTest, EndlessRecursionStopsWithTheFault) {
  Native("Recurse", kTypeVoid, {}, Recurse);
  g_RecursiveCall = Call("Recurse", {});
  g_Depth = 0;
  try {
    g_RecursiveCall->Execute();
    ADD_FAILURE() << "no fault";
  } catch (const CScriptFault& fault) {
    EXPECT_EQ(fault.GetKind(), CScriptFault::Kind::CallDepth);
  }
  // The frame chain's own limit, or the native stack's margin in builds
  // whose frames are larger, stops it.
  EXPECT_LE(g_Depth, kMaxCallDepth);
  // A lower bound as well, so that a fault raised after a few levels would not pass.
  EXPECT_GT(g_Depth, 1000);
  // The abandoned frames stay chained from the innermost one, which is
  // still current; once they are reclaimed calls work again.
  EXPECT_NE(g_CurrentCallFrame, nullptr);
  DeleteCurrentCallFrame();
  Native("TestAdd", kTypeInt, {kTypeInt, kTypeInt}, TestAdd);
  EXPECT_EQ(Call("TestAdd", {IntC(2), IntC(3)})->EvaluateInt(), 5);
}

}  // namespace
