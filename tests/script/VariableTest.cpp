/*
 * Tests the variables of the script language from declaration to release: slot numbers, checks on
 * array sizes and initialisers, starting values, shared names, and what is left after a failed
 * check. Declarations and statements are built node by node with the fixture's helpers, and
 * messages are compared with the text that TakeLog hands over and empties. Values come last: a
 * test runs the checks, then InitVariables, and only then reads cells through the tables indexed
 * by scope and slot. These steps share the fixture's script_ and main_ and the globals that name
 * the current source file.
 */
#include "support/CaseNames.h"
#include "support/ProgramRig.h"

namespace {

using VariableTest = ProgramTest;

// Slots run through the whole function and do not restart per block: p and q take 0 and 1, x takes
// 2, and the inner block carries on with 3 and 4. The double z takes one slot, just like an int.
// That makes 5 variables, of which 2 are parameters.
TEST_F(VariableTest, LocalsOfNestedBlocksFollowTheParameters) {
  CScriptFunction* f = Function("f", kTypeVoid, {{"p", kTypeInt}, {"q", kTypeInt}});
  CBlockStatement* body = Body(f);
  CVariable* x = Auto(body, "x");
  CBlockStatement* inner = Nested(body);
  CVariable* y = Auto(inner, "y");
  CVariable* z = Auto(inner, "z", kTypeDouble);
  EXPECT_EQ(x->GetSlot(), 2);
  EXPECT_EQ(y->GetSlot(), 3);
  EXPECT_EQ(z->GetSlot(), 4);
  EXPECT_EQ(f->GetVariableCount(), 5);
  EXPECT_EQ(f->GetParameterCount(), 2);
  // The outer block may declare no more once an inner block did.
  EXPECT_EQ(Auto(body, "late"), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(1) + "Error0003: ローカル変数スタック終端エラー。\n");
}

// One faulty declaration of x and the message its check must give. The declaration text only
// labels the test; the variable is built from the other fields. Size and initialisers are
// functions, so that their expression nodes are made inside the running test and not when the
// table is set up.
struct CheckCase {
  const char* declaration;
  int saveClass;
  int scope;
  std::function<CExpression*()> size;  // null for a scalar
  std::function<std::vector<CExpression*>()> initialisers;
  const char* message;                 // after the header of line 2
};

// GoogleTest finds this overload by argument-dependent lookup and prints the declaration of a
// failing row; without it the struct would be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.declaration; }

class VariableCheckTest : public ProgramTest, public ::testing::WithParamInterface<CheckCase> {};

// Builds x from the row, checks it twice and expects exactly one report.
TEST_P(VariableCheckTest, ReportsWithTheVariablesName) {
  const CheckCase& c = GetParam();
  // Several rows refer to v. It has to exist, so that the complaint is about a value that is not
  // constant and not about an unknown name.
  Global("v", kTypeInt, kSaveNone);
  auto* x = new CVariable("x", kTypeInt, Pos(2), c.scope, c.saveClass, c.size ? c.size() : nullptr);
  if (c.initialisers) {
    for (CExpression* e : c.initialisers()) x->AddInitialiser(e);
  }
  // Only a program-wide x is handed to script_. For the other scopes the test stays the owner and
  // deletes x at its end, so the two conditions must remain opposites.
  if (c.scope == kScopeProgram) script_->AddGlobalVariable(x, nullptr);
  EXPECT_FALSE(x->Check()) << c.declaration;
  // Failure leaves the checked flag unset, so that flag alone cannot tell a failed variable from
  // one not yet checked. The second call must still return false without logging again.
  EXPECT_FALSE(x->IsChecked());
  EXPECT_EQ(TakeLog(), MainHeader(2) + c.message) << c.declaration;
  // A failed check is not repeated.
  EXPECT_FALSE(x->Check());
  EXPECT_EQ(TakeLog(), "");
  if (c.scope != kScopeProgram) delete x;
}

std::vector<CExpression*> Ints(std::initializer_list<int> values) {
  std::vector<CExpression*> out;
  for (int v : values) out.push_back(ProgramTest::IntC(v));
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariableCheckTest,
    ::testing::Values(
        CheckCase{"int x[0x40000000];", kSaveNone, kScopeProgram, [] { return ProgramTest::IntC(0x40000000); }, nullptr,
                  "Error1020: 'x': 配列のサイズが不正です。\n"},
        CheckCase{"int x[v];", kSaveNone, kScopeProgram, [] { return ProgramTest::Ref("v"); }, nullptr,
                  "Error1021: 'x': 配列のサイズは定数でなければなりません。\n"},
        CheckCase{"int x[2.0];", kSaveNone, kScopeProgram, [] { return ProgramTest::Dbl(2.0); }, nullptr,
                  "Error1022: 'x': 配列のサイズは整数でなければなりません。\n"},
        CheckCase{"int x[0];", kSaveNone, kScopeProgram, [] { return ProgramTest::IntC(0); }, nullptr,
                  "Error1023: 'x': 配列のサイズを 0 以下にすることはできません。\n"},
        CheckCase{"int x[-1];", kSaveNone, kScopeFrame, [] { return ProgramTest::IntC(-1); }, nullptr,
                  "Error1023: 'x': 配列のサイズを 0 以下にすることはできません。\n"},
        CheckCase{"int x[3] = {1, 2, 3, 4};", kSaveNone, kScopeProgram, [] { return ProgramTest::IntC(3); },
                  [] { return Ints({1, 2, 3, 4}); }, "Error1024: 'x': 初期化子の数が多すぎます。\n"},
        CheckCase{"const int x = v;", kConst, kScopeProgram, nullptr,
                  [] { return std::vector<CExpression*>{ProgramTest::Ref("v")}; },
                  "Error1025: 'x': const 定数の初期化式が定数になっていません。\n"},
        CheckCase{"static const int x = TestAdd(1, 2);", kConst, kScopeFile, nullptr,
                  [] { return std::vector<CExpression*>{ProgramTest::Call("TestAdd", {ProgramTest::IntC(1), ProgramTest::IntC(2)})}; },
                  "Error1025: 'x': const 定数の初期化式が定数になっていません。\n"},
        CheckCase{"const int x = \"s\";", kConst, kScopeFrame, nullptr,
                  [] { return std::vector<CExpression*>{ProgramTest::Str("s")}; },
                  "Error2006: 'cast': 'string' から 'int' に変換することはできません。\n"
                  "Scripts\\Main\nLine: 2\nError1026: 'x': 初期化式が不正です。\n"},
        CheckCase{"int x = v;", kSaveNone, kScopeProgram, nullptr,
                  [] { return std::vector<CExpression*>{ProgramTest::Ref("v")}; },
                  "Error1027: 'x': 初期化式が定数になっていません。\n"},
        CheckCase{"static int x[2] = {1, v};", kSaveNone, kScopeStaticLocal, [] { return ProgramTest::IntC(2); },
                  [] { return std::vector<CExpression*>{ProgramTest::IntC(1), ProgramTest::Ref("v")}; },
                  "Error1027: 'x': 初期化式が定数になっていません。\n"}),
    // Declarations differ in punctuation only ("int x[v]", "int x = v"), so
    // the row number keeps the names apart.
    [](const auto& info) { return CaseName(info.param.declaration) + "_" + std::to_string(info.index); });

// Elements without an initialiser get the empty value of their type: a has 3 cells for {1, 2} and
// ends in 0, and s ends in two empty strings. The offsets used below show the cell sizes, 4 bytes
// for an int and 8 for a string.
TEST_F(VariableTest, InitialisedValues) {
  CVariable* plain = Global("plain", kTypeInt, kSaveNone);
  CVariable* a = Global("a", kTypeInt, kSaveNone, {IntC(1), IntC(2)}, IntC(3));
  CVariable* s = Global("s", kTypeString, kSaveNone, {Str("x")}, IntC(3));
  CVariable* d = Global("d", kTypeDouble, kSaveNone, {IntC(2)});
  CVariable* k = Global("k", kTypeInt, kConst, {Dbl(7.9)});
  ASSERT_TRUE(k->Check());  // the compiler checks a file-level const at once
  // Takes the cast warning out of the log, so that a failure of CheckGlobals prints only its own
  // messages.
  EXPECT_EQ(TakeLog(), MainHeader(1) +
                           "Warning0001: 'cast': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n");
  ASSERT_TRUE(CheckGlobals()) << TakeLog();
  // A dirty script memory shows that the blocks are really set.
  ScriptAddr dirt = ScriptAlloc(64);
  std::memset(ScriptBytes(dirt, 64), 0x5A, 64);
  // The block has to go back before InitVariables runs, so that its 0x5A bytes can be handed out
  // again for the variables.
  ScriptFree(dirt);
  script_->InitVariables();
  const ScriptAddr* table = script_->GetProgramTable();
  // The global pointer for the program scope is the script's own table and not a copy of it.
  ASSERT_EQ(g_VariableTables[kScopeProgram], table);
  EXPECT_EQ(ReadScript<std::int32_t>(table[plain->GetSlot()]), 0);
  EXPECT_EQ(ReadScript<std::int32_t>(table[a->GetSlot()] + 0), 1);
  EXPECT_EQ(ReadScript<std::int32_t>(table[a->GetSlot()] + 4), 2);
  EXPECT_EQ(ReadScript<std::int32_t>(table[a->GetSlot()] + 8), 0);
  EXPECT_STREQ(ReadStringCell(table[s->GetSlot()]).GetText(), "x");
  EXPECT_STREQ(ReadStringCell(table[s->GetSlot()] + 8).GetText(), "");
  EXPECT_STREQ(ReadStringCell(table[s->GetSlot()] + 16).GetText(), "");
  // The initialiser was the int 2; the cell holds it converted to the type of the variable.
  EXPECT_EQ(ReadScript<double>(table[d->GetSlot()]), 2.0);
  // A const has no cell; its uses are its folded value.
  EXPECT_EQ(table[k->GetSlot()], 0u);
  // Resolving the name gives a constant expression in place of a read from memory. Its value is 7,
  // as the cast to int cut the fraction off 7.9.
  CExpression* use = Ref("k")->Resolve();
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(use->IsConstant());
  EXPECT_EQ(use->EvaluateInt(), 7);
  // Freed twice: the second time frees nothing.
  script_->FreeVariables();
  EXPECT_EQ(g_VariableTables[kScopeProgram], nullptr);
  script_->FreeVariables();
}

// A const over an operator of constants is itself constant; over a variable
// it is not.
TEST_F(VariableTest, ConstOperatorInitialisers) {
  Global("v", kTypeInt, kSaveNone);
  // The product is worked out from the constants alone: six evaluates to 6 although InitVariables
  // has not run in this test.
  CVariable* six = Global("six", kTypeInt, kConst, {Times(IntC(2), IntC(3))});
  EXPECT_TRUE(six->Check());
  CExpression* use = Ref("six")->Resolve();
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->EvaluateInt(), 6);
  auto* bad = new CVariable("bad", kTypeInt, Pos(4), kScopeProgram, kConst, nullptr);
  bad->AddInitialiser(Plus(Ref("v"), IntC(1)));
  script_->AddGlobalVariable(bad, nullptr);
  EXPECT_FALSE(bad->Check());
  EXPECT_EQ(TakeLog(), MainHeader(4) + "Error1025: 'bad': const 定数の初期化式が定数になっていません。\n");
}

TEST_F(VariableTest, FileVariablesWithoutProgramWideOnesAreFreedToo) {
  auto* visits = new CVariable("visits", kTypeInt, nullptr, kScopeFile, kGlobalSave, nullptr);
  visits->AddInitialiser(IntC(3));
  ASSERT_NE(main_->AddFileVariable(visits, nullptr), nullptr);
  // A second variable of one name in the same file is refused with null. The first one stays in
  // use, as its value 3 read below shows.
  EXPECT_EQ(main_->AddFileVariable(new CVariable("visits", kTypeInt, Pos(3), kScopeFile, kSaveNone, nullptr), Pos(3)),
            nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(3) + "Error1006: 識別子 'visits' は既に同ファイル内で定義されています。\n");
  ASSERT_TRUE(visits->Check());
  // Counted after the declarations and just before InitVariables, so the difference is what that
  // call allocates: one block for one int variable. FreeVariables must bring the count back,
  // although the script has no program-wide variable here.
  std::uint32_t before = GetScriptMemoryStats().liveBlocks;
  script_->InitVariables();
  EXPECT_EQ(ReadScript<std::int32_t>(g_VariableTables[kScopeFile][0]), 3);
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, before + 1);
  script_->FreeVariables();
  EXPECT_EQ(GetScriptMemoryStats().liveBlocks, before);
  EXPECT_EQ(g_VariableTables[kScopeFile], nullptr);
}

TEST_F(VariableTest, SymbolsOfOneNameShareItsTextWhileAnyOfThemLives) {
  auto* first = new CVariable("count", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  auto* second = new CVariable("count", kTypeDouble, nullptr, kScopeProgram, kSaveNone, nullptr);
  auto* function = new CScriptFunction("count", kTypeVoid, nullptr, nullptr);
  auto* other = new CVariable("counts", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  // GetText gives a char pointer, so EXPECT_EQ compares addresses: two variables of different type
  // and scope and a function share one buffer. EXPECT_STREQ further down compares characters.
  EXPECT_EQ(first->GetName().GetText(), second->GetName().GetText());
  EXPECT_EQ(first->GetName().GetText(), function->GetName().GetText());
  EXPECT_NE(first->GetName().GetText(), other->GetName().GetText());
  delete first;
  delete function;
  // Two of the three holders are gone, and the text must last as long as second still uses it.
  EXPECT_STREQ(second->GetName().GetText(), "count");
  EXPECT_TRUE(second->IsNamed("count"));
  EXPECT_FALSE(other->IsNamed("count"));
  delete second;
  // The last one gone, the name is made anew.
  auto* again = new CVariable("count", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  // Only the characters are compared, since the new buffer may or may not lie at the old address.
  EXPECT_STREQ(again->GetName().GetText(), "count");
  EXPECT_STREQ(other->GetName().GetText(), "counts");
  delete again;
  delete other;
}

TEST_F(VariableTest, DeletingAChainStopsAtAVariableAlreadyGone) {
  unsigned long before = CountLiveObjects();
  auto* a = new CVariable("a", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  auto* b = new CVariable("b", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  auto* c = new CVariable("c", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr);
  // Deleting a variable also deletes what follows it in its chain. Of the three objects added
  // here, deleting b removes two and leaves a, whose own deletion must then not follow the stale
  // link.
  a->SetNext(b);
  b->SetNext(c);
  delete b;  // and c behind it; a still links to b
  EXPECT_EQ(CountLiveObjects(), before + 1);
  delete a;
  EXPECT_EQ(CountLiveObjects(), before);
}

TEST_F(VariableTest, RedefinitionAcrossFiles) {
  auto* other = new CSourceFile(script_->GetRootFolder(), "Other");
  main_->SetNext(other);
  Global("shared", kTypeInt, kSaveNone);
  other->SetText("one\ntwo\n");
  // Both globals change together, and back together below, so that the path in the message header
  // belongs to the file whose text the position points into.
  g_CurrentSourceFile = other;
  g_CurrentFileName = other->GetPath();
  const char* second = other->GetText() + 4;
  EXPECT_EQ(script_->AddFunction(new CScriptFunction("shared", kTypeVoid, second, nullptr), second), nullptr);
  g_CurrentSourceFile = main_;
  g_CurrentFileName = main_->GetPath();
  EXPECT_EQ(TakeLog(), "Scripts\\Other\nLine: 2\nError1007: 識別子 'shared' は既に \"Scripts\\Main\" で定義されています。\n");
  // Variables, functions and map functions compete for the same names. A clash within one file is
  // error 1006; across files it is 1007, which also names the file of the first definition.
  EXPECT_EQ(script_->AddMapFunction(new CScriptFunction("shared", kTypeVoid, Pos(3), nullptr), Pos(3)), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(3) + "Error1006: 識別子 'shared' は既に同ファイル内で定義されています。\n");
}

// Functions and variables whose check failed never run.
using UncheckedCodeTest = ProgramTest;

// A function can pass its check although the functions it calls do not. Both calls in f then yield
// 0 without running anything, so the trace is {0, 0} and holds neither the 1 traced in bad nor the
// 4 it returns.
TEST_F(UncheckedCodeTest, AFailedFunctionRunsNothing) {
  CScriptFunction* bad = Function("bad", kTypeInt);
  Add(Body(bad), {Trace(1), new CGotoStatement(nullptr, "nowhere"), new CReturnStatement(nullptr, IntC(4))});
  // This one never gets a body. Its check fails without a message, so the log below holds the goto
  // error alone.
  Function("bodiless", kTypeInt);
  CScriptFunction* f = Function("f");
  Add(Body(f), {Trace(Call("bad")), Trace(Call("bodiless"))});
  EXPECT_FALSE(bad->CheckBody());
  EXPECT_FALSE(script_->FindFunction("bodiless")->CheckBody());
  EXPECT_TRUE(f->CheckBody());
  EXPECT_EQ(TakeLog(), MainHeader(1) + "Error1018: 'goto': ラベル 'nowhere' は定義されていません。\n");
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, (std::vector<int>{0, 0}));
  // Run directly, the failed function refuses nothing and runs nothing.
  EXPECT_TRUE(RunScriptFunction(bad));
  EXPECT_EQ(g_Trace.size(), 2u);
}

TEST_F(UncheckedCodeTest, StaticLocalsBehindAFailureStayZero) {
  CScriptFunction* f = Function("f");
  CBlockStatement* body = Body(f);
  CBlockStatement* inner = Nested(body);
  CVariable* s = StaticLocal(inner, "s", {IntC(5)});
  CVariable* t = StaticLocal(inner, "t", {IntC(6)});
  // The goto comes first, so the error lies ahead of the block that declares s and t. Their cells
  // still exist after InitVariables, but hold 0 and not 5 and 6.
  Add(body, {new CGotoStatement(nullptr, "nowhere"), inner});
  EXPECT_FALSE(f->CheckBody());
  script_->InitVariables();
  EXPECT_EQ(ReadScript<std::int32_t>(g_VariableTables[kScopeStaticLocal][s->GetSlot()]), 0);
  EXPECT_EQ(ReadScript<std::int32_t>(g_VariableTables[kScopeStaticLocal][t->GetSlot()]), 0);
}

TEST_F(UncheckedCodeTest, AFailedProgramWideVariableIsZero) {
  Global("v", kTypeInt, kSaveNone);
  // Its first initialiser became an assignment before the second failed.
  CVariable* a = Global("a", kTypeInt, kSaveNone, {IntC(5), Ref("v")}, IntC(2));
  EXPECT_FALSE(CheckGlobals());
  script_->InitVariables();
  // The failure counts for the whole array: the first cell is 0 as well, and not the 5 that was
  // valid by itself.
  EXPECT_EQ(ReadScript<std::int32_t>(script_->GetProgramTable()[a->GetSlot()]), 0);
  EXPECT_EQ(ReadScript<std::int32_t>(script_->GetProgramTable()[a->GetSlot()] + 4), 0);
}

}  // namespace
