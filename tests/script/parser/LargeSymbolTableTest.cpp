// Programs with more names than a short walk covers, so every lookup goes
// through the name indexes: lookups still find the first symbol of a name in
// the order the tables are searched (a file's own names, the program's, then
// the built-ins), and redefinitions are reported with the same messages.

#include "ProgramTestRig.h"

namespace {

class LargeSymbolTableTest : public SourceProgramTest {};

// n declarations of the pattern with %d replaced by 0 .. n-1.
std::string Many(const std::string& pattern, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    std::string line = pattern;
    for (std::size_t at = line.find("%d"); at != std::string::npos; at = line.find("%d")) {
      line.replace(at, 2, std::to_string(i));
    }
    text += line;
  }
  return text;
}

TEST_F(LargeSymbolTableTest, LookupsFollowTheSearchOrder) {
  // File A has many static functions, one of them named like a program
  // function of file B and one like a built-in; each file calls its own.
  std::string a = Many("int g%d;\n", 40) + Many("static int S%d() { return %d; }\n", 40) +
                  "static int Shared() { return 1000; }\nstatic void TestPrint(string s) { g0 = 77; }\n"
                  "void RunA() { g1 = Shared() + S39(); TestPrint(\"x\"); }\n";
  std::string b = Many("int h%d;\n", 40) + Many("int F%d() { return %d * 2; }\n", 40) +
                  "int Shared() { return 2000; }\n"
                  "void RunB() { h1 = Shared() + F39() + g39; h2 = F0(); TestPrint(\"b\"); }\n";
  Compile({{"A", a}, {"B", b}});
  EXPECT_EQ(TakeLog(), "");
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("RunA"));
  ASSERT_TRUE(script_->RunFunction("RunB"));
  EXPECT_EQ(IntVariable("g1"), 1039);
  EXPECT_EQ(IntVariable("g0"), 77);
  EXPECT_EQ(IntVariable("h1"), 2000 + 78);
  EXPECT_EQ(IntVariable("h2"), 0);
  EXPECT_EQ(g_TestPrinted, std::vector<std::string>{"b"});
}

TEST_F(LargeSymbolTableTest, RedefinitionsAmongManyNames) {
  std::string a = Many("int g%d;\n", 20) + Many("int F%d() { return 0; }\n", 20) + Many("mapfunc M%d() { }\n", 20) +
                  Many("static int s%d;\n", 20);
  std::string b = "int g5;\nint F7;\nvoid M9() { }\nint TestPrint;\nstatic int g6;\nint s3;\n";
  std::string c = "int x;\nint g19;\nstatic int s19;\n";
  Compile({{"A", a + c}, {"B", b}});
  std::string log = TakeLog();
  EXPECT_EQ(log.find("Error1028"), std::string::npos) << log;
  // The same file, the other file (with its path), the built-ins.
  EXPECT_NE(log.find("Error1006: 識別子 'g19' は既に同ファイル内で定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1006: 識別子 's19' は既に同ファイル内で定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1007: 識別子 'g5' は既に \"Scripts\\A\" で定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1007: 識別子 'F7' は既に \"Scripts\\A\" で定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1007: 識別子 'M9' は既に \"Scripts\\A\" で定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1008: 識別子 'TestPrint' は既にシステム関数として定義されています。"), std::string::npos) << log;
  // A file's static names are its own; program-wide names do not clash
  // with another file's statics.
  EXPECT_EQ(log.find("'g6'"), std::string::npos) << log;
  EXPECT_EQ(log.find("'s3'"), std::string::npos) << log;
}

TEST_F(LargeSymbolTableTest, ManyLocalsAndParameters) {
  std::string parameters = "int p0";
  for (int i = 1; i < 12; ++i) parameters += ", int p" + std::to_string(i);
  std::string source = "int r, q;\nint F(" + parameters + ") {\n" + Many("  int a%d = %d;\n", 30) +
                       "  {\n" + Many("    int a%d = 100;\n", 20) + "    q = a5 + a25;\n  }\n" +
                       "  return a5 + a29 + p11;\n}\n"
                       "void T() { r = F(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000); }\n"
                       "void Bad(" + parameters + ") {\n" + Many("  int b%d;\n", 20) + "  int b7;\n}\n" +
                       "void Worse(" + parameters + ") {\n" + Many("  int b%d;\n", 20) + "  int p10;\n}\n";
  Compile(source);
  std::string log = TakeLog();
  EXPECT_NE(log.find("Error1009: 'b7': 再定義されています。"), std::string::npos) << log;
  EXPECT_NE(log.find("Error1009: 'p10': 再定義されています。"), std::string::npos) << log;
  EXPECT_EQ(log.find("'a"), std::string::npos) << log;
  script_->InitVariables();
  ASSERT_TRUE(script_->RunFunction("T"));
  EXPECT_EQ(IntVariable("r"), 5 + 29 + 1000);
  EXPECT_EQ(IntVariable("q"), 100 + 25);
}

}  // namespace
