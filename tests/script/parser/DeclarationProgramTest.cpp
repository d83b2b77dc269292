/*
 * Compiles and runs small programs to show that scopes, constants, static locals, labels and loops
 * behave as declared. Each row goes through the same steps in a fresh fixture: compile, compare
 * the log, initialise the variables, run T, then read r. The log is taken before the run, so it
 * holds what compiling reported.
 */
#include "ProgramTestRig.h"

namespace {

// A program with int r; T() runs and r is read; the log must stay as given.
struct ProgramCase {
  // Says what the row shows; it is printed when the row fails.
  const char* what;
  const char* source;
  int r;
  // A message here does not keep the program from running: in the prototype row the second f is
  // rejected, the call of the bodiless f yields 0, and r becomes 0 + 5.
  const char* log;
};

class DeclarationProgramTest : public SourceProgramTest {};

TEST_F(DeclarationProgramTest, ScopesConstantsAndForms) {
  // The results are chosen to tell a wrong rule from the right one. In the first row N is 3 only
  // inside a sibling block, so a[N] takes the file-level 5. In the switch row i reaches 3, case 3
  // stores 30 and falls through to default, which makes it 31.
  const ProgramCase cases[] = {
      {"array size binds in the declaring block",
       "int r;\r\nconst int N = 5;\r\nvoid T() { { const int N = 3; } { int a[N]; r = sizeof(a) / sizeof(int); } }\r\n",
       5, ""},
      {"const local is known to sizeof at once", "int r;\r\nvoid T() { const int n = 3; r = sizeof(int[n]); }\r\n", 12,
       ""},
      {"file-level const sizes an array", "int r;\r\nconst int N = 10;\r\nint a[N];\r\nvoid T() { r = sizeof(int[N]); }\r\n",
       40, ""},
      {"assignment as a local initialiser", "int r;\r\nvoid T() { int a = r = 7; r = r + a; }\r\n", 14, ""},
      {"static local keeps its value", "int r;\r\nint Count() { static int n; n++; return n; }\r\n"
                                       "void T() { Count(); Count(); r = Count(); }\r\n",
       3, ""},
      {"a comma expression as one argument", "int r;\r\nint Two(int a, int b) { return a * 10 + b; }\r\n"
                                             "void T() { int b, c; b = 1; c = 2; r = Two(3, (b, c)); }\r\n",
       32, ""},
      {"prototype leaves the function without a body", "int r;\r\nint f();\r\nint f() { return 1; }\r\nvoid T() { r = f() + 5; }\r\n",
       5, "Scripts\\Main\nLine: 3\nError1006: 識別子 'f' は既に同ファイル内で定義されています。\n"},
      {"static function hides nothing of the same name elsewhere",
       "int r;\r\nstatic int g() { return 4; }\r\nvoid T() { r = g(); }\r\n", 4, ""},
      {"labels, goto and switch", "int r;\r\nvoid T() { int i; i = 0; again: i++; if (i < 3) goto again;\r\n"
                                  "switch (i) { case 1: case 2: r = 2; break; case 3: r = 30; default: r = r + 1; } }\r\n",
       31, ""},
      {"else binds to the nearest if", "int r;\r\nvoid T() { r = 0; if (1) if (0) r = 1; else r = 2; }\r\n", 2, ""},
      {"do, while and for", "int r;\r\nvoid T() { int i; i = 0; do i++; while (i < 3); while (i < 10) i = i * 2;\r\n"
                            "for (;;) { if (i > 20) break; i++; } r = i; }\r\n",
       21, ""},
      // The condition is read behind the body, and names what the body's
      // block declared.
      {"a do's condition sees its block's locals",
       "int r;\r\nvoid T() { int i; i = 0; do { int k; k = i * 2; i++; } while (k < 6); r = i; }\r\n", 4, ""},
      {"a do's condition sees its block's static locals",
       "int r;\r\nvoid T() { int i; i = 0; do { static int s; s++; i++; } while (s < 3); r = i; }\r\n", 3, ""},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The first round replaces the fixture the framework has already set up; later rounds drop the
    // previous row's program, which also declares r and T.
    TearDown();
    SetUp();
    Compile(c.source);
    EXPECT_EQ(TakeLog(), c.log);
    script_->InitVariables();
    // A failed run leaves the test at once, so r is not read and the remaining rows are skipped.
    ASSERT_TRUE(script_->RunFunction("T"));
    EXPECT_EQ(IntVariable("r"), c.r);
  }
}

}  // namespace
