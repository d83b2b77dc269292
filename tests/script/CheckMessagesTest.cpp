/*
 * Checks the exact text and line of the messages logged for faulty script functions, using
 * statement trees built by hand instead of parsed source. Some faults are reported as soon as a
 * local, label or default is added, and the adding call returns null. Others are provoked through
 * CheckBody, mostly by way of FailedCheck, which returns the log for comparison. TakeLog also
 * empties the log, so a later comparison sees new messages alone.
 */
#include "support/ProgramRig.h"

namespace {

class CheckMessagesTest : public ProgramTest {
 public:
  // The log of a failed check of f, whose body holds the given statements.
  std::string FailedCheck(CScriptFunction* f, CBlockStatement* body, std::initializer_list<CStatement*> statements) {
    // The body must belong to f already, as CheckBody starts from the function. A failed check has
    // to leave f unchecked, so that it does not pass for a finished one.
    Add(body, statements);
    EXPECT_FALSE(f->CheckBody());
    EXPECT_FALSE(f->IsChecked());
    return TakeLog();
  }
};

TEST_F(CheckMessagesTest, RedefinedLocals) {
  CScriptFunction* f = Function("f", kTypeVoid, {{"a", kTypeInt}});
  CBlockStatement* body = Body(f);
  // A local of the outermost block named like a parameter.
  EXPECT_EQ(Auto(body, "a", kTypeInt, {}, nullptr, Pos(2)), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(2) + "Error1009: 'a': 再定義されています。\n");
  // Two locals of one name in one block.
  EXPECT_NE(Auto(body, "b"), nullptr);
  EXPECT_EQ(Auto(body, "b", kTypeInt, {}, nullptr, Pos(3)), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(3) + "Error1009: 'b': 再定義されています。\n");
  // A nested block may reuse both names, and hides the outer ones.
  CBlockStatement* inner = Nested(body);
  CVariable* innerA = Auto(inner, "a");
  CVariable* innerB = Auto(inner, "b");
  EXPECT_NE(innerA, nullptr);
  EXPECT_NE(innerB, nullptr);
  // The search starts at the given block and goes outwards: from inner it stops at the new "a",
  // while from body it reaches the parameter of f.
  EXPECT_EQ(CBlockStatement::FindVariable(inner, "a"), innerA);
  EXPECT_NE(CBlockStatement::FindVariable(body, "a"), innerA);
  EXPECT_EQ(CBlockStatement::FindVariable(body, "a"), f->GetVariables());
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(CheckMessagesTest, RepeatedLabel) {
  CScriptFunction* f = Function("f");
  EXPECT_NE(f->AddLabel(new CNamedLabel(Pos(1), "end"), Pos(1)), nullptr);
  EXPECT_EQ(f->AddLabel(new CNamedLabel(Pos(4), "end"), Pos(4)), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(4) + "Error1001: 'end': ラベルが再定義されました。\n");
}

TEST_F(CheckMessagesTest, GotoWithoutLabel) {
  CScriptFunction* f = Function("f");
  // The label is looked for when the body is checked, so building the goto with an unknown name is
  // accepted.
  EXPECT_EQ(FailedCheck(f, Body(f), {Trace(1), new CGotoStatement(Pos(3), "nowhere")}),
            MainHeader(3) + "Error1018: 'goto': ラベル 'nowhere' は定義されていません。\n");
}

TEST_F(CheckMessagesTest, VoidIfCondition) {
  CScriptFunction* f = Function("f");
  // A call to Trace yields void, which makes it a handy faulty condition here and in the loops
  // below.
  EXPECT_EQ(FailedCheck(f, Body(f), {new CIfStatement(Pos(2), Call("Trace", {IntC(1)}), Trace(2), nullptr)}),
            MainHeader(2) + "Error1011: 'if': 条件式が void 型になっています。\n");
}

TEST_F(CheckMessagesTest, FloatSwitchCondition) {
  CScriptFunction* f = Function("f");
  auto* s = new CSwitchStatement(Pos(5), Dbl(1.0));
  s->SetBody(Trace(1));
  EXPECT_EQ(FailedCheck(f, Body(f), {s}), MainHeader(5) + "Error1013: 'switch': 条件式は整数値でなければなりません。\n");
}

TEST_F(CheckMessagesTest, CaseValues) {
  CScriptFunction* f = Function("f");
  CBlockStatement* body = Body(f);
  Auto(body, "i");
  // case i:
  auto* s = new CSwitchStatement(Pos(1), Ref("i"));
  auto* variableCase = new CCaseLabel(Pos(2), Ref("i"));
  variableCase->SetStatement(Trace(1));
  // The label is both registered with the switch and placed in its body.
  s->AddCase(variableCase, Pos(2));
  s->SetBody(variableCase);
  EXPECT_EQ(FailedCheck(f, body, {s}), MainHeader(2) + "Error1015: 'case': 式の値は定数でなければなりません。\n");

  CScriptFunction* g = Function("g");
  body = Body(g);
  // case 3: case 1: case 3:
  auto* t = new CSwitchStatement(Pos(1), IntC(3));
  CBlockStatement* cases = Nested(body);
  int line = 2;
  for (int value : {3, 1, 3}) {
    auto* label = new CCaseLabel(Pos(line), IntC(value));
    label->SetStatement(Trace(value));
    // The line moves on only here, after the label itself was made, so both calls get the same
    // position.
    t->AddCase(label, Pos(line++));
    cases->AddStatement(label);
  }
  t->SetBody(cases);
  EXPECT_EQ(FailedCheck(g, body, {t}), MainHeader(4) + "Error1017: 'case': 値 '3' は既に使われています。\n");
  // The first two were checked and found; the repeat was not entered.
  EXPECT_NE(t->FindCase(3), nullptr);
  EXPECT_NE(t->FindCase(1), nullptr);
  EXPECT_EQ(t->FindCase(2), nullptr);
}

TEST_F(CheckMessagesTest, SecondDefault) {
  // No function or body is needed, because SetDefault reports the repeat itself.
  auto* s = new CSwitchStatement(Pos(1), IntC(0));
  EXPECT_NE(s->SetDefault(new CDefaultLabel(Pos(2)), Pos(2)), nullptr);
  EXPECT_EQ(s->SetDefault(new CDefaultLabel(Pos(3)), Pos(3)), nullptr);
  EXPECT_EQ(TakeLog(), MainHeader(3) + "Error1012: 'switch': 複数の 'default' があります。\n");
}

TEST_F(CheckMessagesTest, VoidReturnValue) {
  CScriptFunction* f = Function("f", kTypeInt);
  EXPECT_EQ(FailedCheck(f, Body(f), {new CReturnStatement(Pos(4), Call("Trace", {IntC(1)}))}),
            MainHeader(4) + "Error1019: 'return': 式が void 型になっています。\n");
}

TEST_F(CheckMessagesTest, LoopConditions) {
  CScriptFunction* f = Function("f");
  EXPECT_EQ(FailedCheck(f, Body(f), {WithBody(new CWhileStatement(Pos(1), Call("Trace", {IntC(0)})), Trace(1))}),
            MainHeader(1) + "Error1011: 'while': 条件式が void 型になっています。\n");
  CScriptFunction* g = Function("g");
  auto* loop = WithBody(new CDoStatement, Trace(1));
  loop->SetCondition(CVariableReference<>::Create(Pos(3), "missing"), Pos(3));
  EXPECT_EQ(FailedCheck(g, Body(g), {loop}), MainHeader(3) + "Error1002: 'missing': 定義されていない識別子です。\n" +
                                                MainHeader(3) + "Error1010: 'do': 条件式が不正です。\n");
}

TEST_F(CheckMessagesTest, MessagesGoNowhereWithoutALog) {
  // With no log to write to, the check must still run to its end and return false.
  g_CompileLog = nullptr;
  CScriptFunction* f = Function("f");
  Add(Body(f), {new CGotoStatement(Pos(3), "nowhere")});
  EXPECT_FALSE(f->CheckBody());
}

}  // namespace
