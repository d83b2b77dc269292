#include "ProgramTestRig.h"

namespace {

class CallArgumentsTest : public SourceProgramTest {};

// A function of n int parameters that returns the sum of each parameter
// times its place (1-based), so a value in the wrong place shows.
std::string WeightedSum(const std::string& name, int n) {
  std::string parameters, sum = "0";
  for (int i = 1; i <= n; ++i) {
    parameters += (i > 1 ? ", int p" : "int p") + std::to_string(i);
    sum += " + p" + std::to_string(i) + " * " + std::to_string(i);
  }
  return "int " + name + "(" + parameters + ") { return " + sum + "; }\n";
}

// The parser counts a call's arguments before it makes the node, and the
// node keeps them in its own block: calls of every arity, calls nested in
// arguments (whose arguments are counted while the outer call's are still
// open), mixed kinds, and a call too large for a small block.
TEST_F(CallArgumentsTest, CallsOfEveryArityPassTheirArgumentsInOrder) {
  std::string forty = "0";
  int fortyExpected = 0;
  std::string fortyArguments;
  for (int i = 1; i <= 40; ++i) {
    fortyArguments += (i > 1 ? ", " : "") + std::to_string(i * 3 % 7);
    fortyExpected += i * (i * 3 % 7);
  }
  const std::string longName(80, 'L');
  Compile("int r0, r1, r3, r40, nested, loop; string text;\n" + WeightedSum("W1", 1) + WeightedSum("W3", 3) +
          WeightedSum("W40", 40) + "int " + longName + "() { return 11; }\n" +
          "string Join(double d, string s, int i) { return s + \":\" + (int)(d * 2) + \":\" + i; }\n" +
          "int Say(int v) { TestPrint(\"\" + v); return v; }\n"
          "void T() {\n"
          "  int i;\n"
          "  r0 = " + longName + "();\n"
          "  r1 = W1(5);\n"
          "  r3 = W3(Say(1), Say(2), Say(3));\n"
          "  r40 = W40(" + fortyArguments + ");\n"
          "  nested = W3(W1(2), W3(1, W1(W3(0, 0, 1)), 2), " + longName + "());\n"
          "  text = Join(1.25, \"x\", W1(7));\n"
          "  for (i = 0; i < 50; i++) loop = loop + W3(i, 1, 0);\n"
          "}\n");
  ASSERT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  EXPECT_EQ(IntVariable("r0"), 11);
  EXPECT_EQ(IntVariable("r1"), 5);
  EXPECT_EQ(IntVariable("r3"), 1 + 4 + 9);
  EXPECT_EQ(g_TestPrinted, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(IntVariable("r40"), fortyExpected);
  // W1(W3(0, 0, 1)) = 3, W3(1, 3, 2) = 1 + 6 + 6 = 13, W3(2, 13, 11) = 2 + 26 + 33.
  EXPECT_EQ(IntVariable("nested"), 61);
  EXPECT_EQ(StringVariable("text"), "x:2:7");
  EXPECT_EQ(IntVariable("loop"), 49 * 50 / 2 + 50 * 2);
}

// Wrong calls are reported at the checks with the count the source wrote,
// also when the arguments themselves hold calls.
TEST_F(CallArgumentsTest, ArgumentCountsAreCheckedAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"W3(1, 2)", "Error1004: 'W3': 関数が不正な 2 個の実引数をともなって呼び出されました。\n"},
      {"W3(W3(1, 2, 3), W3(4, 5, 6), W3(7, 8, 9), 10)",
       "Error1004: 'W3': 関数が不正な 4 個の実引数をともなって呼び出されました。\n"},
      {"W3(1, W3(2, 3), 4)",
       "Error1004: 'W3': 関数が不正な 2 個の実引数をともなって呼び出されました。\n"
       "Scripts\\Main\nLine: 4\nError1005: 'W3': 2 個目の実引数が不正です。\n"},
      {"W3(1, 2, Missing(3))",
       "Error1002: 'Missing': 定義されていない識別子です。\n"
       "Scripts\\Main\nLine: 4\nError1005: 'W3': 3 個目の実引数が不正です。\n"},
  };
  for (const auto& [call, message] : cases) {
    SCOPED_TRACE(call);
    TearDown();
    SetUp();
    Compile("int r;\n" + WeightedSum("W3", 3) + "void T() {\n  r = " + call + ";\n}\n");
    EXPECT_EQ(TakeLog(), std::string("Scripts\\Main\nLine: 4\n") + message);
  }
}

}  // namespace
