#include "ProgramTestRig.h"

namespace {

// Loops whose condition compares int locals and whose step steps one are
// run by the loop itself, reading and writing the cells; the same loops
// over program-wide variables go through the nodes. Both must agree, and
// with the value worked out by hand, also where the body moves the counter
// or the limit, writes the counter through a pointer, calls a function with
// loops of its own, or the counter wraps.
struct LoopCase {
  const char* statements;  // the body of T(), over i, n, s (int), c (char), p (int*)
  int s;
  int i;
};

class CountedLoopTest : public SourceProgramTest {
 protected:
  // s and i after T() ran with the variables declared in T (locals) or
  // before it (program-wide).
  std::pair<int, int> Run(const LoopCase& c, bool locals) {
    return RunLocalOrProgramWide("int rs, ri;\n"
                                 "int F(int v) { int k, t; t = 0; for (k = 0; k < v; k++) t += k; return t; }\n",
                                 "int i, n, s; char c; int *p;",
                                 std::string("i = 0; n = 0; s = 0; ") + c.statements + " rs = s; ri = i;", locals,
                                 "rs", "ri");
  }
};

TEST_F(CountedLoopTest, LocalsAndProgramVariablesGiveTheSameResults) {
  const LoopCase cases[] = {
      {"for (i = 0; i < 10; i++) s += i;", 45, 10},
      {"for (i = 10; i > 0; i--) s += i;", 55, 0},
      {"for (i = 0; i <= 10; ++i) s += i;", 55, 11},
      {"for (i = 10; i >= 0; --i) s += 1;", 11, -1},
      {"for (i = 0; i != 10; i++) s += 1;", 10, 10},
      {"i = 3; while (i == 3) i = 4;", 0, 4},
      {"while (i < 10) i += 3;", 0, 12},
      {"for (i = 0; i < 5; i++);", 0, 5},
      {"n = 10; for (i = 0; i < n; i++) s = --n;", 5, 5},
      {"for (i = 0; i < 10; i++) s += i += 2;", 2 + 5 + 8 + 11, 12},
      {"p = &i; for (i = 0; i < 10; i++) s += *p += 1;", 1 + 3 + 5 + 7 + 9, 10},
      {"for (i = 0; i < 4; i++) s += F(i);", 0 + 0 + 1 + 3, 4},
      {"for (i = 2147483645; i > 0; i++) s++;", 3, -2147483647 - 1},
      {"for (i = -2147483647 - 1 + 2; i < 0; i--) s++;", 3, 2147483647},
      {"for (c = 0; c < 10; c++) s += c; i = c;", 45, 10},
      {"n = 3; for (i = 0; n > i; i++) s++;", 3, 3},
      {"for (i = 0; i < 3; i += 1) s++;", 3, 3},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.statements);
    EXPECT_EQ(Run(c, true), std::make_pair(c.s, c.i));
    EXPECT_EQ(Run(c, false), std::make_pair(c.s, c.i));
  }
}

}  // namespace
