// Limits of a run on the stack the game runs on: recursion as deep as a C
// program would go and expressions thousands of levels deep around a
// recursive call, each ending with the right value or a clean stop with the
// depth message, never a crash.

#include <string>

#include "ProgramTestRig.h"
#include "script/runtime/NativeStack.h"
#include "script/runtime/ScriptFunction.h"

namespace {

class DeepRecursionTest : public SourceProgramTest {
 protected:
  void Build(const std::string& text) {
    Compile(text);
    ASSERT_EQ(TakeLog(), "");
    script_->InitVariables();
  }
  // Runs Main on a stack of size bytes, as the game runs it.
  bool RunMainOnStack(std::size_t size) {
    bool ran = false;
    RunOnLargeStack(size, [&] { ran = script_->RunFunction("Main"); });
    return ran;
  }
  // The last message box says the call of function went too deep.
  bool SaysTooDeep(const char* function) {
    std::string wanted = std::string("関数 '") + function + "' の呼び出しが深すぎる";
    return !Boxes().Texts().empty() && Boxes().Texts().back().find(wanted) != std::string::npos;
  }
};

std::string Repeat(const std::string& piece, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

// A recursive four-way fill of a 300 x 300 grid with a wall that has one
// gap: the recursion goes tens of thousands of calls deep.
TEST_F(DeepRecursionTest, ARecursiveFloodFillOfAWholeScreenRuns) {
  Build("int grid[90000]; int count;\n"
        "void Fill(int x, int y) {\n"
        "  if (x < 0 || y < 0 || x >= 300 || y >= 300) return;\n"
        "  if (grid[y * 300 + x] != 0) return;\n"
        "  grid[y * 300 + x] = 1; count++;\n"
        "  Fill(x + 1, y); Fill(x - 1, y); Fill(x, y + 1); Fill(x, y - 1);\n"
        "}\n"
        "void Main() { int y; for (y = 0; y < 299; y++) grid[y * 300 + 150] = 2; Fill(0, 0); }\n");
  ASSERT_TRUE(RunMainOnStack(kGameStackSize)) << (Boxes().Texts().empty() ? "" : Boxes().Texts().back());
  EXPECT_EQ(IntVariable("count"), 90000 - 299);
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
}

// Runaway recursion stops at the frame cap with the depth message.
TEST_F(DeepRecursionTest, RunawayRecursionStopsAtTheFrameCap) {
  Build("int depth;\nvoid Down() { depth++; Down(); }\nvoid Main() { Down(); }\n");
  EXPECT_FALSE(RunMainOnStack(kGameStackSize));
  EXPECT_TRUE(SaysTooDeep("Down")) << (Boxes().Texts().empty() ? "" : Boxes().Texts().back());
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's frames are several times larger: the native-stack guard
  // stops the run first, with the same message.
  EXPECT_GE(IntVariable("depth"), kMaxCallDepth / 2);
#else
  EXPECT_GE(IntVariable("depth"), kMaxCallDepth - 2);
#endif
  EXPECT_LE(IntVariable("depth"), kMaxCallDepth);
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
}

// Each call evaluates an expression eleven thousand levels deep around the
// next call: the right value where the stack has room, the depth message
// where it has not.
TEST_F(DeepRecursionTest, ADeepExpressionAroundARecursiveCallNeverOverflows) {
  const int kLevels = 11000;
  struct Case {
    std::size_t stack;
    int n;
    bool runs;
  };
  const Case cases[] = {
      {kGameStackSize, 8, true},
      {std::size_t{2} << 20, 8, false},
      {std::size_t{64} << 20, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stack << " bytes, f(" << c.n << ")");
    TearDown();
    SetUp();
    Build("int r;\nint f(int n) { if (n == 0) return 0; return n + " + Repeat("(n + ", kLevels - 1) + "f(n - 1)" +
          Repeat(")", kLevels - 1) + "; }\nvoid Main() { r = f(" + std::to_string(c.n) + "); }\n");
    EXPECT_EQ(RunMainOnStack(c.stack), c.runs);
    if (c.runs) EXPECT_EQ(IntVariable("r"), kLevels * c.n * (c.n + 1) / 2);
    else EXPECT_TRUE(SaysTooDeep("f")) << (Boxes().Texts().empty() ? "" : Boxes().Texts().back());
  }
}

}  // namespace
