// Deep nesting and long chains: else-if chains, nested parentheses and long
// operator chains compile, check and run (and are destroyed) without
// overflowing the stack; past the bounds that remain, one message says that
// a nesting limit was reached and where, and the next declaration compiles.

#include "ProgramTestRig.h"
#include "script/runtime/NativeStack.h"

namespace {

class NestingTest : public SourceProgramTest {};

TEST_F(NestingTest, AnElseIfChainOfTenThousandArmsRuns) {
  const int kArms = 10000;
  std::string source = "int r0, r1, r2, r3;\nint Pick(int v) {\n  if (v == 0) return 0;\n";
  for (int arm = 1; arm < kArms; ++arm) {
    source += "  else if (v == " + std::to_string(arm) + ") return " + std::to_string(arm * 3) + ";\n";
  }
  source += "  else return -1;\n}\nvoid T() { r0 = Pick(0); r1 = Pick(5000); r2 = Pick(9999); r3 = Pick(10000); }\n";
  Compile(source);
  EXPECT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  EXPECT_EQ(IntVariable("r0"), 0);
  EXPECT_EQ(IntVariable("r1"), 15000);
  EXPECT_EQ(IntVariable("r2"), 29997);
  EXPECT_EQ(IntVariable("r3"), -1);
}

// Each expression is assigned to r in T, with x = 7 and t = "" beforehand.
struct LongExpression {
  const char* name;
  std::string expression;
  int r;
};

TEST_F(NestingTest, DeepParenthesesAndLongChainsRun) {
  const int kN = 10000;
  const LongExpression cases[] = {
      {"ten thousand parentheses", Repeat("(", kN) + "x + 1" + Repeat(")", kN), 8},
      {"parentheses nesting operations", Repeat("(1 + ", kN) + "x" + Repeat(")", kN), kN + 7},
      {"a hundred thousand terms", "x" + Repeat(" + 1", 99999), 99999 + 7},
      {"alternating operators", "x" + Repeat(" + 3 - 1", 50000), 100000 + 7},
      {"a comparison chain", "x" + Repeat(" < 2", 99999), 1},
      {"a logical chain", "x" + Repeat(" && x", 99999), 1},
      {"a string chain", "strlen(t" + Repeat(" + 5", 99999) + ")", 99999},
      {"prefix operators just inside the bounds", Repeat("- ", 11990) + "x", 7},
  };
  for (const LongExpression& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BeginBuiltinFunction("strlen", kTypeInt, [] {
      int length = ReadStringCell(g_CurrentCallFrame->GetCell(0)).GetLength();
      WriteScript<std::int32_t>(g_CurrentCallFrame->GetReturnCell(), length);
    });
    AddBuiltinParameter(kTypeString);
    EndBuiltinParameters();
    Compile("int r, x; string t;\nvoid T() { x = 7; t = \"\"; r = " + c.expression + "; }\n");
    EXPECT_EQ(TakeLog(), "");
    script_->InitVariables();
    // On the game's stack, as the player runs it: the sanitizer's frames
    // for twelve thousand nested operators do not fit the test's own.
    bool ran = false;
    RunOnLargeStack(kGameStackSize, [&] { ran = script_->RunFunction("T"); });
    ASSERT_TRUE(ran);
    EXPECT_EQ(IntVariable("r"), c.r);
  }
}

// Statements nested just inside their bound compile, run and go.
TEST_F(NestingTest, StatementsNestedJustInsideTheBoundRun) {
  const int kN = 4000;
  Compile("int r, s;\nvoid T() {\n  " + Repeat("if (1) ", kN) + "r = 5;\n  " + Repeat("{ ", kN) + "s = 6;" +
          Repeat(" }", kN) + "\n}\n");
  EXPECT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  EXPECT_EQ(IntVariable("r"), 5);
  EXPECT_EQ(IntVariable("s"), 6);
}

// A chain long enough to be evaluated in a loop runs its operands from left
// to right, as the recursion does.
TEST_F(NestingTest, ALongChainRunsItsOperandsInOrder) {
  const int kTerms = 300;
  Compile("int n; string t;\nint N() { n++; return n; }\nvoid T() { t = \"\"" + Repeat(" + N() + \",\"", kTerms) +
          "; }\n");
  EXPECT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  std::string expected;
  for (int i = 1; i <= kTerms; ++i) expected += std::to_string(i) + ",";
  EXPECT_EQ(StringVariable("t"), expected);
}

// Sources nested beyond the bounds: the message names the nesting limit at
// the line where it was reached, no unrelated syntax error follows, and the
// function declared behind still compiles and runs.
TEST_F(NestingTest, BeyondTheBoundsOneMessageSaysSo) {
  const int kN = 100000;
  const std::string cases[] = {
      "void T() {\n  r = " + Repeat("(", kN) + "1" + Repeat(")", kN) + ";\n}\n",
      "void T() {\n  r = " + Repeat("- ", kN) + "1;\n}\n",
      "void T() {\n  r = " + Repeat("- ", 13000) + "r;\n}\n",
      "void T() {\n  r = " + Repeat("(1 + ", 13000) + "r" + Repeat(")", 13000) + ";\n}\n",
      "void T() {\n  r = " + Repeat("r = ", kN) + "1;\n}\n",
      "void T() {\n  r = " + Repeat("1 ? 1 : ", kN) + "1;\n}\n",
      "void T() {\n  " + Repeat("if (1) ", kN) + ";\n}\n",
      "void T() {\n  " + Repeat("{", kN) + Repeat("}", kN) + "\n}\n",
      "void T() {\n  r = " + Repeat("T(", kN) + Repeat(")", kN) + ";\n}\n",
      "int g = \n" + Repeat("!", kN) + "1;\n",
  };
  // Compiled from the test's own stack (the compile switches to a fresh
  // stack of its own) and on the game's stack, as the player compiles in
  // normal play (the compile runs in place and is held to the same stack):
  // the same message either way.
  for (bool onGameStack : {false, true}) {
  int index = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::Message() << (onGameStack ? "on the game's stack, " : "") << index++);
    TearDown();
    SetUp();
    const std::string source = "int r;\n" + text + "void After() { r = 5; }\n";
    if (onGameStack) RunOnLargeStack(kGameStackSize, [&] { Compile(source); });
    else Compile(source);
    std::string log = TakeLog();
    EXPECT_NE(log.find("Line: 3\nError1059: "), std::string::npos) << log.substr(0, 300);
    EXPECT_EQ(log.find("Error1059"), log.rfind("Error1059")) << "one message";
    EXPECT_EQ(log.find("Error1029"), std::string::npos) << log.substr(0, 300);
    script_->InitVariables();
    ASSERT_TRUE(script_->RunFunction("After"));
    EXPECT_EQ(IntVariable("r"), 5);
  }
  }
}

}  // namespace
