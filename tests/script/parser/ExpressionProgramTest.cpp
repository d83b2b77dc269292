/*
 * Checks the values that script expressions give when compiled into a function T and run. The
 * table test pastes each expression into a small program, stores it in r and reads back r and any
 * other variable the expression changes. The string tests do the same for concatenation and for
 * array elements that are compared and copied. Each program must compile with an empty log before
 * its variables are initialised and T is run.
 */
#include "ProgramTestRig.h"

namespace {

struct ExpressionCase {
  const char* expression;
  const char* setup;  // assignments run before, or ""
  int r;              // the value stored into r
  // Catches side effects that r does not show: a+++b is read as a++ + b, so with a = 1 and b = 2 r
  // is 3 and a ends as 2.
  std::vector<std::pair<const char*, int>> others;  // further variables and their values
};

class ExpressionProgramTest : public SourceProgramTest {};

TEST_F(ExpressionProgramTest, PrecedenceAssociativityAndForms) {
  // The bitwise operators do not rank as in C: & binds tightest, then |, then ^. So 1 ^ 2 | 3 is 1
  // ^ 3 = 2, where C gives 3, and 12 | 34 ^ 56 & 78 is 46 ^ 8 = 38, where C gives 46. The sizeof
  // rows give the script's own sizes, not the host's: a pointer takes 4 bytes and a string 8.
  const ExpressionCase cases[] = {
      {"1 ^ 2 | 3", "", 2, {}},
      {"1 | 2 ^ 3", "", 0, {}},
      {"6 | 3 & 1", "", 7, {}},
      {"12 | 34 ^ 56 & 78", "", 38, {}},
      {"2 + 3 * 4", "", 14, {}},
      {"10 - 4 - 3", "", 3, {}},
      {"a = b = 5", "", 5, {{"a", 5}, {"b", 5}}},
      {"a+++b", "a = 1; b = 2;", 3, {{"a", 2}}},
      {"1 ? 2, 3 : 4", "", 3, {}},
      {"0 ? 1 : a = 9", "", 9, {{"a", 9}}},
      {"x <<= 2", "x = 3;", 12, {{"x", 12}}},
      {"x >>= 1", "x = 6;", 3, {}},
      {"sizeof(int)", "", 4, {}},
      {"sizeof(int[10])", "", 40, {}},
      {"sizeof(char*)", "", 4, {}},
      {"sizeof(string)", "", 8, {}},
      {"sizeof x", "", 4, {}},
      {"-(int)2.5", "", -2, {}},
      {"(int)3.9 + 1", "", 4, {}},
      {"(int)-2.5", "", -2, {}},
      {"(a < b) + (a <= b) * 2 + (a<<b) * 4", "a = 1; b = 1;", 1 * 0 + 1 * 2 + 2 * 4, {}},
      {"a - -b", "a = 1; b = 2;", 3, {}},
      {"!a + ~b", "a = 0; b = 0;", 0, {}},
      {"(a, b)", "a = 1; b = 7;", 7, {}},
      {"F (2)", "", 4, {}},
      {"F(F(1)) + G()", "", 4 + 10, {}},
  };
  for (const ExpressionCase& c : cases) {
    SCOPED_TRACE(c.expression);
    TearDown();
    SetUp();
    // The expression follows "r = " without brackets, so a = b = 5 becomes r = a = b = 5 and must
    // store 5 in all three.
    std::string source = std::string("int r, a, b, x; string t;\n") +
                         "int F(int v) { return v * 2; }\nint G() { return 10; }\n" + "void T() { " + c.setup +
                         " r = " + c.expression + "; }\n";
    Compile(source);
    EXPECT_EQ(TakeLog(), "");
    script_->InitVariables();
    ASSERT_TRUE(script_->RunFunction("T"));
    EXPECT_EQ(IntVariable("r"), c.r);
    for (const auto& [name, value] : c.others) EXPECT_EQ(IntVariable(name), value) << name;
  }
}

TEST_F(ExpressionProgramTest, StringBuilding) {
  // Addition runs from the left: "a" + 1 is "a1", then "a12". Adding the numbers first would give
  // "a3".
  Compile("int r; string t;\nvoid T() { t = \"a\" + 1 + 2; }\n");
  EXPECT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  EXPECT_EQ(StringVariable("t"), "a12");
}

// String elements are compared and copied where they lie: by a plain index
// (names[j]), by a computed one (names[j + 1]), through a pointer, and
// beside a plain string (key), in an array of the function or of the
// program.
TEST_F(ExpressionProgramTest, StringElementsCompareAndCopyInPlace) {
  // The pointer is declared along with the array, so both move together between T and file level.
  const std::string array = "string names[5]; string* p;";
  const std::string body =
      "names[0] = \"delta\"; names[1] = \"alpha\"; names[2] = \"echo\"; names[3] = \"bravo\";"
      "names[4] = \"charlie\";"
      "for (i = 1; i < 5; i++) {"
      "  key = names[i]; j = i - 1;"
      "  while (j >= 0 && names[j] > key) { names[j + 1] = names[j]; j--; }"
      "  names[j + 1] = key;"
      "}"
      "p = names; p[0] = p[1]; names[2] = names[2];"
      "if (p[0] == names[1] && names[3] < p[4] && !(key > names[4])) r = 1;"
      "for (i = 0; i < 5; i++) t = t + names[i] + \",\";";
  for (bool locals : {false, true}) {
    SCOPED_TRACE(locals ? "local array" : "program-wide array");
    TearDown();
    SetUp();
    // The local array goes before the other locals and the statements, because declarations must
    // head the block.
    Compile("int r; string t;\n" + (locals ? "" : array) + "\nvoid T() { " + (locals ? array : "") +
            " int i, j; string key; " + body + " }\n");
    EXPECT_EQ(TakeLog(), "");
    script_->InitVariables();
    ASSERT_TRUE(script_->RunFunction("T"));
    // The insertion sort gives alpha, bravo, charlie, delta, echo. Then p[0] = p[1] overwrites
    // alpha with bravo, and copying names[2] onto itself must leave charlie whole.
    EXPECT_EQ(StringVariable("t"), "bravo,bravo,charlie,delta,echo,");
    // Needs all three comparisons to hold; key still has charlie from the last round of the sort,
    // which is not above echo.
    EXPECT_EQ(IntVariable("r"), 1);
  }
}

}  // namespace
