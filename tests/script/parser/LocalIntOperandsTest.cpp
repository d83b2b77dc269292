#include <string>

#include "ProgramTestRig.h"

namespace {

// An int operator over an int local and an int constant or another int
// local reads its operands itself; over program-wide variables it goes
// through the general reads. Both must give the value worked out by hand,
// where the int wraps, divides by zero or shifts by more than 31 too.
struct OperatorCase {
  const char* op;
  const char* a;  // the source of the left value
  const char* b;  // the source of the right value, also written as the constant
  int expected;
};

class LocalIntOperandsTest : public SourceProgramTest {
 protected:
  // a OP b and a OP (constant b) after T() ran with a and b declared in T
  // (locals) or before it (program-wide).
  std::pair<int, int> Run(const OperatorCase& c, bool locals) {
    return RunLocalOrProgramWide("int variables, constant;\n", "int a, b;",
                                 std::string("a = ") + c.a + "; b = " + c.b + "; variables = a " + c.op +
                                     " b; constant = a " + c.op + " (" + c.b + ");",
                                 locals, "variables", "constant");
  }
};

const OperatorCase kCases[] = {
      {"+", "2147483647", "1", -2147483647 - 1},
      {"-", "-2147483647 - 1", "1", 2147483647},
      {"*", "65537", "65537", 131073},
      {"/", "-7", "2", -3},
      {"/", "7", "0", 0},
      {"/", "-2147483647 - 1", "-1", -2147483647 - 1},
      {"%", "-7", "2", -1},
      {"%", "7", "0", 7},
      {"%", "-2147483647 - 1", "-1", 0},
      {"&", "12", "10", 8},
      {"|", "12", "10", 14},
      {"^", "12", "10", 6},
      {"<<", "1", "33", 2},
      {">>", "-8", "1", -4},
      {"<", "-1", "0", 1},
      {"<", "0", "0", 0},
      {"<=", "0", "0", 1},
      {">", "0", "-1", 1},
      {">=", "-1", "0", 0},
      {"==", "5", "5", 1},
      {"==", "5", "-5", 0},
      {"!=", "5", "-5", 1},
};

TEST_F(LocalIntOperandsTest, LocalsAndProgramVariablesGiveTheSameResults) {
  for (const OperatorCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_EQ(Run(c, true), std::make_pair(c.expected, c.expected));
    EXPECT_EQ(Run(c, false), std::make_pair(c.expected, c.expected));
  }
}

// An operand computed by a call beside a local, a constant or another call:
// the same values, and the left operand's call still runs first.
TEST_F(LocalIntOperandsTest, CallsBesideLocalsAndConstantsGiveTheSameResults) {
  for (const OperatorCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    std::string op = c.op;
    auto [both, local] = RunLocalOrProgramWide(
        "int both, local, constant, onLeft, order;\nint Id(int v, int mark) { order = order * 10 + mark; return v; }\n",
        "int a, b;",
        std::string("a = ") + c.a + "; b = " + c.b + "; both = Id(a, 1) " + op + " Id(b, 2); local = Id(a, 3) " + op +
            " b; constant = Id(a, 4) " + op + " (" + c.b + "); onLeft = a " + op + " Id(b, 5);",
        true, "both", "local");
    EXPECT_EQ(both, c.expected);
    EXPECT_EQ(local, c.expected);
    EXPECT_EQ(IntVariable("constant"), c.expected);
    EXPECT_EQ(IntVariable("onLeft"), c.expected);
    EXPECT_EQ(IntVariable("order"), 12345);
  }
  // A chain of sums over calls: each link adds one more call's value.
  auto [sum, unused] = RunLocalOrProgramWide("int sum, none;\nint Id(int v) { return v; }\n", "int a;",
                                             "a = 1; sum = Id(a) + Id(2) + Id(3) + Id(4) + a;", true, "sum", "none");
  EXPECT_EQ(sum, 11);
}

}  // namespace
