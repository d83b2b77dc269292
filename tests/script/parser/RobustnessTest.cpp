// Crafted and damaged sources: nesting past the bounds is refused with a
// message instead of overflowing the stack (long operator chains are no
// longer refused; NestingTest runs them), and randomly mutated copies of
// valid sources compile and check without a crash, a hang or a leak (the
// sanitizer build checks the last two).

#include "ProgramTestRig.h"
#include "foundation/core/Random.h"

namespace {

class RobustnessTest : public SourceProgramTest {};

TEST_F(RobustnessTest, DeepNestingAndLongChainsReportErrors) {
  const int kN = 100000;
  const std::string cases[] = {
      "int r;\nvoid T() { r = " + Repeat("(", kN) + "1" + Repeat(")", kN) + "; }\n",
      "void T() " + Repeat("{", kN) + Repeat("}", kN) + "\n",
      "int r;\nvoid T() { r = " + Repeat("- ", kN) + "1; }\n",
      "int r = " + Repeat("!", kN) + "1;\n",
      "int r;\nvoid T() { r = " + Repeat("r = ", kN) + "1; }\n",
      "int r;\nvoid T() { r = " + Repeat("1 ? 1 : ", kN) + "1; }\n",
      "void T() { " + Repeat("if (1) ", kN) + "; }\n",
      "int r;\nvoid T() { r = " + Repeat("(int)", kN) + "1; }\n",
      "int r;\nvoid T() { r = " + Repeat("T(", kN) + Repeat(")", kN) + "; }\n",
  };
  int index = 0;
  for (const std::string& source : cases) {
    SCOPED_TRACE(index++);
    TearDown();
    SetUp();
    Compile(source);
    EXPECT_NE(TakeLog(), "");
  }
}

// Sources that compile cleanly, the seeds of the mutations.
const char* const kValidSources[] = {
    "int result;\r\n"
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\r\n"
    "void Main() { result = fib(20); }\r\n"
    "mapfunc Town() { result = 1; }\r\n",
    "int r, a, b, x; string t;\r\nint F(int v) { return v * 2; }\r\n"
    "void T() { a = 1; b = 2; r = a+++b; x = 3; x <<= 2; r = 1 ? 2, 3 : 4; t = \"a\" + 1 + 2; r = sizeof(int[10]); }\r\n",
    "static int counter = 3;\r\nconst int N = 4;\r\nint table[N] = {1, 2, 3};\r\n"
    "void Loop() {\r\n  int i; static int calls;\r\n  for (i = 0; i < N; i++) { if (i == 1) continue; table[i] += i; }\r\n"
    "  do { i--; } while (i > 0);\r\n  while (i < 3) i++;\r\n"
    "  switch (i) { case 1: case 2: i = 2; break; default: i = 0; }\r\n"
    "  again: if (i > 0) { i--; goto again; }\r\n  calls++; TestPrint(\"done 表示\");\r\n}\r\n",
    "/* comment 表示 */ double d = 1.5; float f = 2.F; char c = (char)65; char* p;\r\n"
    "void Q() { int* q; q = &counter2; *q = 0x1F; d = d * 2 + f / 3 - (double)((int)c % 2); p = 0; }\r\n"
    "int counter2;\r\n",
};

TEST_F(RobustnessTest, MutatedSourcesCompileAndCheck) {
  for (const char* source : kValidSources) {
    SCOPED_TRACE(source);
    TearDown();
    SetUp();
    Compile(source);
    EXPECT_EQ(TakeLog(), "");
  }
  SeedRandom(20261217);
  const int kCopies = 10000;
  for (int copy = 0; copy < kCopies; ++copy) {
    std::string text = kValidSources[copy % std::size(kValidSources)];
    int edits = 1 + RandInt(4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      std::size_t at = static_cast<std::size_t>(RandInt(static_cast<int>(text.size())));
      switch (RandInt(3)) {
        case 0: text[at] = static_cast<char>(RandInt(256)); break;
        case 1: text.insert(at, 1, static_cast<char>(RandInt(256))); break;
        default: text.erase(at, 1 + static_cast<std::size_t>(RandInt(8))); break;
      }
    }
    TearDown();
    SetUp();
    Compile({{"Bad", text}});
    TakeLog();
  }
}

}  // namespace
