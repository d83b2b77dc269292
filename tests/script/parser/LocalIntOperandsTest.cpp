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

TEST_F(LocalIntOperandsTest, LocalsAndProgramVariablesGiveTheSameResults) {
  const OperatorCase cases[] = {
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
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_EQ(Run(c, true), std::make_pair(c.expected, c.expected));
    EXPECT_EQ(Run(c, false), std::make_pair(c.expected, c.expected));
  }
}

}  // namespace
