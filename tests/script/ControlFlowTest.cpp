#include "support/ProgramRig.h"

namespace {

class ControlFlowTest;

// One row: builds a void function f (and what it calls), which the test
// runs the given number of times through the program-run routine.
struct FlowCase {
  const char* name;     // the test's name: what the case shows
  const char* program;  // as a script would read it
  CScriptFunction* (ControlFlowTest::*build)();
  std::vector<int> trace;
  int runs = 1;
};

// Cases print as their program.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.program; }

class ControlFlowTest : public ProgramTest, public ::testing::WithParamInterface<FlowCase> {
 public:
  // void f() with int locals in its body block.
  CScriptFunction* Begin(std::initializer_list<const char*> ints = {"i"}) {
    CScriptFunction* f = Function("f");
    body_ = Body(f);
    for (const char* name : ints) Auto(body_, name);
    return f;
  }
  // for (i = 0; i < n; i++), its body set later.
  static CForStatement* CountTo(int n) {
    return new CForStatement(nullptr, Set(Ref("i"), IntC(0)), Less(Ref("i"), IntC(n)), PostInc(Ref("i")));
  }
  static CIfStatement* If(CExpression* condition, CStatement* then) { return new CIfStatement(nullptr, condition, then, nullptr); }
  static CCaseLabel* Case(CSwitchStatement* s, int value, CStatement* statement) {
    auto* label = Labelled(new CCaseLabel(nullptr, IntC(value)), statement);
    s->AddCase(label, nullptr);
    return label;
  }

  // do Trace(1); while (0);  while (0) Trace(2);
  CScriptFunction* DoRunsOnceWhileNever() {
    CScriptFunction* f = Begin({});
    auto* loop = WithBody(new CDoStatement, Trace(1));
    loop->SetCondition(IntC(0), nullptr);
    Add(body_, {loop, WithBody(new CWhileStatement(nullptr, IntC(0)), Trace(2))});
    return f;
  }
  // for (i = 0; i < 3; i++) { if (i == 1) continue; Trace(i); }
  CScriptFunction* ContinueInFor() {
    CScriptFunction* f = Begin();
    CForStatement* loop = CountTo(3);
    CBlockStatement* inner = Nested(body_);
    Add(inner, {If(Equal(Ref("i"), IntC(1)), new CContinueStatement(nullptr, loop)), Trace(Ref("i"))});
    Add(body_, {WithBody(loop, inner)});
    return f;
  }
  // i = 5; do { i = i + 1; continue; } while (i < 3); Trace(i);
  CScriptFunction* ContinueInDoTests() {
    CScriptFunction* f = Begin();
    auto* loop = new CDoStatement;
    CBlockStatement* inner = Nested(body_);
    Add(inner, {Do(Set(Ref("i"), Plus(Ref("i"), IntC(1)))), new CContinueStatement(nullptr, loop)});
    loop->SetBody(inner);
    loop->SetCondition(Less(Ref("i"), IntC(3)), nullptr);
    Add(body_, {Do(Set(Ref("i"), IntC(5))), loop, Trace(Ref("i"))});
    return f;
  }
  // c = (char)2; switch (c) { case 1: Trace(1); case 2: Trace(2); case 3:
  // Trace(3); break; default: Trace(9); } Trace(0);
  CScriptFunction* SwitchFallsThrough() {
    CScriptFunction* f = Begin({});
    Auto(body_, "c", kTypeChar);
    auto* s = new CSwitchStatement(nullptr, Ref("c"));
    CBlockStatement* cases = Nested(body_);
    auto* fallback = Labelled(new CDefaultLabel(nullptr), Trace(9));
    s->SetDefault(fallback, nullptr);
    Add(cases, {Case(s, 1, Trace(1)), Case(s, 2, Trace(2)), Case(s, 3, Trace(3)), new CBreakStatement(nullptr, s), fallback});
    s->SetBody(cases);
    Add(body_, {Do(Set(Ref("c"), CCastOperator<>::CreateIntRetype(nullptr, IntC(2), kTypeChar))), s, Trace(0)});
    return f;
  }
  // switch (7) { case 1: Trace(1); } Trace(0);
  CScriptFunction* SwitchWithoutMatch() {
    CScriptFunction* f = Begin({});
    auto* s = new CSwitchStatement(nullptr, IntC(7));
    CBlockStatement* cases = Nested(body_);
    Add(cases, {Case(s, 1, Trace(1))});
    s->SetBody(cases);
    Add(body_, {s, Trace(0)});
    return f;
  }
  // switch (7) { case 1: Trace(1); default: Trace(5); case 2: Trace(2); } Trace(0);
  // The default sits between the cases, so a jump to the first case, to the
  // end or past the default each show.
  CScriptFunction* SwitchWithoutMatchGoesToDefault() {
    CScriptFunction* f = Begin({});
    auto* s = new CSwitchStatement(nullptr, IntC(7));
    CBlockStatement* cases = Nested(body_);
    auto* fallback = Labelled(new CDefaultLabel(nullptr), Trace(5));
    s->SetDefault(fallback, nullptr);
    Add(cases, {Case(s, 1, Trace(1)), fallback, Case(s, 2, Trace(2))});
    s->SetBody(cases);
    Add(body_, {s, Trace(0)});
    return f;
  }
  // for (i = 0; i < 3; i++) { switch (i) { case 1: continue; case 2: break; } Trace(i); }
  CScriptFunction* SwitchInsideLoop() {
    CScriptFunction* f = Begin();
    CForStatement* loop = CountTo(3);
    CBlockStatement* inner = Nested(body_);
    auto* s = new CSwitchStatement(nullptr, Ref("i"));
    CBlockStatement* cases = Nested(inner);
    Add(cases, {Case(s, 1, new CContinueStatement(nullptr, loop)), Case(s, 2, new CBreakStatement(nullptr, s))});
    s->SetBody(cases);
    Add(inner, {s, Trace(Ref("i"))});
    Add(body_, {WithBody(loop, inner)});
    return f;
  }
  // i = 0; again: Trace(i); i++; if (i < 3) goto again;
  CScriptFunction* GotoBackwards() {
    CScriptFunction* f = Begin();
    auto* again = Labelled(new CNamedLabel(nullptr, "again"), Trace(Ref("i")));
    f->AddLabel(again, nullptr);
    Add(body_, {Do(Set(Ref("i"), IntC(0))), again, Do(PostInc(Ref("i"))),
                If(Less(Ref("i"), IntC(3)), new CGotoStatement(nullptr, "again"))});
    return f;
  }
  // goto inside; { int k = 7; inside: Trace(k); }
  CScriptFunction* GotoIntoBlock() {
    CScriptFunction* f = Begin({});
    CBlockStatement* inner = Nested(body_);
    Auto(inner, "k", kTypeInt, {IntC(7)});
    auto* inside = Labelled(new CNamedLabel(nullptr, "inside"), Trace(Ref("k")));
    f->AddLabel(inside, nullptr);
    Add(inner, {inside});
    Add(body_, {new CGotoStatement(nullptr, "inside"), inner});
    return f;
  }
  // for (i = 0; i < 2; i++) { int k = 5; Trace(k); k = 9; }
  CScriptFunction* InitialiserAtEveryEntry() {
    CScriptFunction* f = Begin();
    CBlockStatement* inner = Nested(body_);
    Auto(inner, "k", kTypeInt, {IntC(5)});
    Add(inner, {Trace(Ref("k")), Do(Set(Ref("k"), IntC(9)))});
    Add(body_, {WithBody(CountTo(2), inner)});
    return f;
  }
  // for (i = 0; i < 2; i++) { int k; Trace(k); k = 9; }, run twice
  CScriptFunction* LocalKeepsItsValueWithinACall() {
    CScriptFunction* f = Begin();
    CBlockStatement* inner = Nested(body_);
    Auto(inner, "k");
    Add(inner, {Trace(Ref("k")), Do(Set(Ref("k"), IntC(9)))});
    Add(body_, {WithBody(CountTo(2), inner)});
    return f;
  }
  // void counter() { static int n; n++; Trace(n); } called 3 times, then
  // the variables freed and initialised again, and once more.
  CScriptFunction* StaticLocalCounts() {
    CScriptFunction* counter = Function("counter");
    CBlockStatement* counterBody = Body(counter);
    StaticLocal(counterBody, "n");
    Add(counterBody, {Do(PostInc(Ref("n"))), Trace(Ref("n"))});
    CScriptFunction* f = Begin({});
    Add(body_, {Do(Call("counter")), Do(Call("counter")), Do(Call("counter")), Do(Call("Reinitialise")),
                Do(Call("counter"))});
    return f;
  }
  // int g() { return 2.9; }  Trace(g());
  CScriptFunction* ReturnConverts() {
    CScriptFunction* g = Function("g", kTypeInt);
    Add(Body(g), {new CReturnStatement(nullptr, Dbl(2.9))});
    CScriptFunction* f = Begin({});
    Add(body_, {Trace(Call("g"))});
    return f;
  }
  // i = 0; for (;;) { if (i++ == 3) break; } Trace(i);
  CScriptFunction* EndlessForBreaks() {
    CScriptFunction* f = Begin();
    auto* loop = new CForStatement(nullptr, nullptr, nullptr, nullptr);
    CBlockStatement* inner = Nested(body_);
    Add(inner, {If(Equal(PostInc(Ref("i")), IntC(3)), new CBreakStatement(nullptr, loop))});
    Add(body_, {Do(Set(Ref("i"), IntC(0))), WithBody(loop, inner), Trace(Ref("i"))});
    return f;
  }

  void RegisterMore() override {
    RegisterBuiltin("Reinitialise", kTypeVoid, {}, [] {
      g_CurrentScript->FreeVariables();
      g_CurrentScript->InitVariables();
    });
  }

 private:
  CBlockStatement* body_ = nullptr;
};

TEST_P(ControlFlowTest, RunsThroughTheInterpreterLoop) {
  const FlowCase& c = GetParam();
  CScriptFunction* f = (this->*c.build)();
  ASSERT_TRUE(CheckFunctions()) << TakeLog();
  script_->InitVariables();
  for (int run = 0; run < c.runs; ++run) EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, c.trace) << c.program;
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
  EXPECT_TRUE(Boxes().Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlFlowTest,
    ::testing::Values(
        FlowCase{"DoRunsOnceWhileNever", "do Trace(1); while (0); while (0) Trace(2);", &ControlFlowTest::DoRunsOnceWhileNever, {1}},
        FlowCase{"ContinueInFor", "for (i = 0; i < 3; i++) { if (i == 1) continue; Trace(i); }", &ControlFlowTest::ContinueInFor, {0, 2}},
        FlowCase{"ContinueInDoTests", "i = 5; do { i = i + 1; continue; } while (i < 3); Trace(i);", &ControlFlowTest::ContinueInDoTests, {6}},
        FlowCase{"SwitchFallsThrough", "c = (char)2; switch (c) { case 1..3 fall through, break; default } Trace(0);",
                 &ControlFlowTest::SwitchFallsThrough, {2, 3, 0}},
        FlowCase{"SwitchWithoutMatch", "switch (7) { case 1: Trace(1); } Trace(0);", &ControlFlowTest::SwitchWithoutMatch, {0}},
        FlowCase{"SwitchWithoutMatchGoesToDefault",
                 "switch (7) { case 1: Trace(1); default: Trace(5); case 2: Trace(2); } Trace(0);",
                 &ControlFlowTest::SwitchWithoutMatchGoesToDefault, {5, 2, 0}},
        FlowCase{"SwitchInsideLoop", "for (...) { switch (i) { case 1: continue; case 2: break; } Trace(i); }",
                 &ControlFlowTest::SwitchInsideLoop, {0, 2}},
        FlowCase{"GotoBackwards", "i = 0; again: Trace(i); i++; if (i < 3) goto again;", &ControlFlowTest::GotoBackwards, {0, 1, 2}},
        FlowCase{"GotoIntoBlock", "goto inside; { int k = 7; inside: Trace(k); }", &ControlFlowTest::GotoIntoBlock, {0}},
        FlowCase{"InitialiserAtEveryEntry", "for (...) { int k = 5; Trace(k); k = 9; }", &ControlFlowTest::InitialiserAtEveryEntry, {5, 5}},
        FlowCase{"LocalKeepsItsValueWithinACall", "for (...) { int k; Trace(k); k = 9; } run twice", &ControlFlowTest::LocalKeepsItsValueWithinACall,
                 {0, 9, 0, 9}, 2},
        FlowCase{"StaticLocalCounts", "counter() x3, FreeVariables + InitVariables, counter()", &ControlFlowTest::StaticLocalCounts,
                 {1, 2, 3, 1}},
        FlowCase{"ReturnConverts", "int g() { return 2.9; } Trace(g());", &ControlFlowTest::ReturnConverts, {2}},
        FlowCase{"EndlessForBreaks", "i = 0; for (;;) { if (i++ == 3) break; } Trace(i);", &ControlFlowTest::EndlessForBreaks, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
