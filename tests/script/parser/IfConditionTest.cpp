#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramTestRig.h"

namespace {

// An if over an int local and an int constant or another int local tests
// them itself (a range for a constant, an order for a local), and runs the
// branch or the statement behind it at once where that statement may. Each
// outcome must match the relation worked out here, at the ends of the int
// range too, with the same if over program-wide variables as the reference.
class IfConditionTest : public SourceProgramTest {
 protected:
  std::string RunTrace(const std::string& prelude, const std::string& body, bool locals) {
    RunLocalOrProgramWide("string trace;\nint unused;\n" + prelude, "int a, b;", body, locals, "unused", "unused");
    return StringVariable("trace");
  }
};

struct Relation {
  const char* op;
  bool (*holds)(std::int64_t, std::int64_t);
};

const Relation kRelations[] = {
    {"<", [](std::int64_t a, std::int64_t b) { return a < b; }},
    {"<=", [](std::int64_t a, std::int64_t b) { return a <= b; }},
    {">", [](std::int64_t a, std::int64_t b) { return a > b; }},
    {">=", [](std::int64_t a, std::int64_t b) { return a >= b; }},
    {"==", [](std::int64_t a, std::int64_t b) { return a == b; }},
    {"!=", [](std::int64_t a, std::int64_t b) { return a != b; }},
};

// The source of an int value (INT_MIN has no literal).
std::string IntSource(std::int64_t v) {
  return v == INT32_MIN ? "(-2147483647 - 1)" : "(" + std::to_string(v) + ")";
}

TEST_F(IfConditionTest, EveryRelationAgainstConstantsAndLocalsAtTheEndsOfTheRange) {
  const std::int64_t constants[] = {INT32_MIN, -1, 0, 2, INT32_MAX};
  for (const Relation& r : kRelations) {
    SCOPED_TRACE(r.op);
    std::string body;
    std::string expected;
    for (std::int64_t c : constants) {
      std::vector<std::int64_t> lefts = {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX};
      for (std::int64_t near = c - 1; near <= c + 1; ++near) {
        if (near >= INT32_MIN && near <= INT32_MAX) lefts.push_back(near);
      }
      for (std::int64_t a : lefts) {
        body += "a = " + IntSource(a) + "; b = " + IntSource(c) + ";\n";
        // Against the constant, with an else; against the local, without one,
        // so the statement behind the if runs as the outcome that fails.
        body += "if (a " + std::string(r.op) + " " + IntSource(c) + ") trace += \"1\"; else trace += \"0\";\n";
        body += "if (a " + std::string(r.op) + " b) trace += \"T\";\ntrace += \",\";\n";
        bool holds = r.holds(a, c);
        expected += std::string(holds ? "1" : "0") + (holds ? "T," : ",");
      }
    }
    EXPECT_EQ(RunTrace("", body, true), expected);
    EXPECT_EQ(RunTrace("", body, false), expected);
  }
}

// The shape of a recursive function's test: the return in the branch and
// the one behind the if, in a function called from a loop, where the if
// without an else ends a loop body (its successor is the loop, taking the
// continue code), and where a label lies behind it.
TEST_F(IfConditionTest, ReturnsLoopsAndLabelsBehindTheIf) {
  const char* prelude =
      "int Fib(int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }\n"
      "int Pick(int n, int m) { if (n >= m) return n; else return m; }\n";
  const char* body =
      "int i, odd;\n"
      "trace += Fib(20); trace += \",\"; trace += Pick(3, 9); trace += Pick(9, 3); trace += \",\";\n"
      "for (i = 0; i < 10; i++) if (i != 4) trace += i;\n"
      "trace += \",\"; i = 0; odd = 0;\n"
      "again: i++; if (i < 3) goto again; trace += i;\n"
      "while (i < 8) { i++; if (i > 5) continue; odd += i; }\n"
      "trace += \",\"; trace += odd;\n";
  EXPECT_EQ(RunTrace(prelude, body, true), "6765,99,012356789,3,9");
}

}  // namespace
