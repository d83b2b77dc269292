/*
 * Fixes the exact log the compiler writes for small faulty sources, then looks at which
 * declarations survive an error. Each table row is compiled as a file named Bad in a fresh
 * fixture, and the log from TakeLog must equal the text ExpectedLog builds from the row's entries.
 * Number and order of entries count as much as wording, so a change in error recovery that adds or
 * drops a follow-up message fails here too. The second test asks FindGlobalVariable for the names
 * instead of reading the log.
 */
#include "ProgramTestRig.h"

namespace {

struct Entry {
  int line;
  // Holds the error number and text without the final newline, which ExpectedLog adds.
  std::string message;
};
struct MessageCase {
  std::string source;
  // In the order the compiler reports them; sorting them would break the comparison.
  std::vector<Entry> entries;
};

// Each entry as the reporter writes it for the file "Bad" of root "Scripts".
std::string ExpectedLog(const std::vector<Entry>& entries) {
  // The file header is repeated for each entry, even when two share a line. The entry {2, "m"}
  // becomes "Scripts\Bad", "Line: 2" and "m", each ended by a newline; no entries give an empty
  // string, the log of a compile without messages.
  std::string log;
  for (const Entry& e : entries) log += "Scripts\\Bad\nLine: " + std::to_string(e.line) + "\n" + e.message + "\n";
  return log;
}

class CompileMessagesTest : public SourceProgramTest {};

TEST_F(CompileMessagesTest, ExactLogPerSource) {
  // Several rows expect a follow-up entry. When an expression fails to parse, the enclosing block
  // is taken to end before that statement, so g(1 2) first misses ')' before '2' and then '}'
  // before 'g'. Errors of meaning, such as the undefined y in y = 1, leave the syntax intact and
  // give one entry. Declarations belong at the head of a block: an int behind a statement is
  // reported as a missing '}' too.
  const MessageCase cases[] = {
      {"\r\n\r\n/* never closed\r\n", {{4, "Error1058: 複数行コメントの終端記号 '*/' が記述されていません。"}}},
      {"void f() { string s; s = \"ab\r\ncd\"; }",
       {{1, "Error1030: リテラル文字列が複数行に渡っています。"}, {1, "Error1029: '}' が 's' の前に必要です。"}}},
      {"void f() { g(1 2); }",
       {{1, "Error1029: ')' が '2' の前に必要です。"}, {1, "Error1029: '}' が 'g' の前に必要です。"}}},
      {"int s = sizeof +;",
       {{1, "Error1031: 'sizeof': 式のオペランドが、識別子または型名になっていません。"},
        {1, "Error1049: 's': 変数の初期化が正しく行われていません。"}}},
      {"#include \"x\"\r\nint a;", {{1, "Error3004: '#': プリプロセッサ命令は現在サポートしていません。"}}},
      {"{ int x; }\r\nint y;",
       {{1, "Error1051: グローバルスコープで中カッコ '{' が見つかりましたが、対応する関数ヘッダーがありません。"}}},
      {"x = 1;", {{1, "Error1028: 構文エラー: 'x'"}}},
      {"localsave globalsave int x;", {{1, "Error1035: 'globalsave': 'localsave' と同時に使用することはできません。"}}},
      {"int v = 1, 2;", {{1, "Error1040: 宣言に識別子が指定されていません。"}}},
      {"int a, f() {}", {{1, "Error1042: 'f: 関数と変数を同時に宣言することはできません。"}}},
      {"mapfunc Town(int a) { }", {{1, "Error1044: 'mapfunc': マップ関数に引数を指定することはできません。"}}},
      {"int f(int a, void) { return a; }",
       {{1, "Error1045: (void) 指定を除いて 'void' は引数の型としては指定できません。"}}},
      {"int f(int) { return 0; }", {{1, "Error1046: 仮引数に名前が指定されていません。"}}},
      {"const int c;", {{1, "Error1050: 'c': const として宣言されていますが、初期化されていません。"}}},
      {"int v;\r\nconst int k = v + 1;", {{2, "Error1025: 'k': const 定数の初期化式が定数になっていません。"}}},
      {"int f();\r\nint f() { return 1; }", {{2, "Error1006: 識別子 'f' は既に同ファイル内で定義されています。"}}},
      {"int TestPrint;", {{1, "Error1008: 識別子 'TestPrint' は既にシステム関数として定義されています。"}}},
      {"void f() { int a; a = 1; int b; }", {{1, "Error1029: '}' が 'int' の前に必要です。"}}},
      {"void f() { int a; a = 1 }", {{1, "Error1029: ';' が '}' の前に必要です。"}}},
      {"void f() { int x; if x > 0 x = 1; }", {{1, "Error1053: 'if': 条件式の '(' がありません。"}}},
      {"void f() { int x; do x++; }", {{1, "Error1054: 'do': 対応する 'while' がありません。"}}},
      {"void f() {\r\n  break;\r\n}", {{2, "Error1055: 不正な 'break' です。"}}},
      {"void f(int k) {\r\n  switch (k) {\r\n  case 1:\r\n    continue;\r\n  }\r\n}",
       {{4, "Error1055: 不正な 'continue' です。"}}},
      {"void f() { return 1; }", {{1, "Error1056: 'f': 関数は void 型として宣言されていますが、値を返しました。"}}},
      {"int g() { return; }", {{1, "Error1057: 'g': 関数は値を返さなければなりません。"}}},
      {"void f() { int a = 1, a = 2; }", {{1, "Error1009: 'a': 再定義されています。"}}},
      {"void f() { end: ; end: ; }", {{1, "Error1001: 'end': ラベルが再定義されました。"}}},
      {"void f() { y = 1; }", {{1, "Error1002: 'y': 定義されていない識別子です。"}}},
      {"void g() { }\r\nvoid f() { if (g()) ; }", {{2, "Error1011: 'if': 条件式が void 型になっています。"}}},
      {"void f(int k) {\r\n  switch (k) {\r\n  case 3: break;\r\n  case 3: break;\r\n  }\r\n}",
       {{4, "Error1017: 'case': 値 '3' は既に使われています。"}}},
      {"void f() {\r\n  goto nowhere;\r\n}", {{2, "Error1018: 'goto': ラベル 'nowhere' は定義されていません。"}}},
      {"int b[3] = {1, 2, 3, 4};", {{1, "Error1024: 'b': 初期化子の数が多すぎます。"}}},
      {"int x;\r\nint y = x;", {{2, "Error1027: 'y': 初期化式が定数になっていません。"}}},
      // Found while building: more messages pinned in place.
      {"void f() { int x; x = (1, ); }", {{1, "Error1028: 構文エラー: ','"}, {1, "Error1029: '}' が 'x' の前に必要です。"}}},
      {"void f() { int x; x = sizeof(int[x]); }",
       {{1, "Error1032: 定数式が必要です。"},
        {1, "Error1020: 'sizeof': 配列のサイズが不正です。"},
        {1, "Error1029: '}' が 'x' の前に必要です。"}}},
      {"int a[2][3];", {{1, "Error3003: 'a': 多次元配列は現在サポートしていません。"}}},
      {"const int t[2] = {1, 2};", {{1, "Error3002: 't': const 型配列は現在サポートしていません。"}}},
      {"globalsave int* p;", {{1, "Error1039: 'globalsave': ポインタに使用することはできません。"}}},
      {"const int f() { return 1; }", {{1, "Error1043: 'const': 関数の宣言に使用することはできません。"}}},
      {"int f(const int a) { return a; }", {{1, "Error3001: 'f': const 型引数は現在サポートしていません。"}}},
      {"int f(int a[]) { return 0; }",
       {{1, "Error1047: 'a': 配列形式の引数は使用できません。ポインタを使用してください。"}}},
      {"mapfunc int Town() { }", {{1, "Error1038: 'mapfunc': マップ関数に型を指定することはできません。"}}},
      {"static mapfunc X() { }", {{1, "Error1035: 'mapfunc': 'static' と同時に使用することはできません。"}}},
      {"void f() { auto static int i; }", {{1, "Error1035: 'static': 'auto' と同時に使用することはできません。"}}},
      {"void f() { globalsave int g; }", {{1, "Error1052: 'globalsave': ローカルスコープで使用することはできません。"}}},
      {"void f() { case 1: ; }", {{1, "Error1055: 不正な 'case' です。"}}},
      {"void f() { while (1) { else; } }", {{1, "Error1029: '}' が 'else' の前に必要です。"}}},
      {"void f() {\r\n#x\r\n}", {{2, "Error1029: '}' が '#' の前に必要です。"}}},
      {"extern int e;", {{1, "Error1033: 'extern': 外部リンケージの宣言は不要です。"}}},
      {"auto int e;", {{1, "Error1034: 'auto': グローバルスコープで使用することはできません。"}}},
      {"static ;", {{1, "Error1036: 宣言に型が指定されていません。"}}},
      {"void v;", {{1, "Error1041: 'v': void 型を使って宣言されました。"}}},
  };
  for (const MessageCase& c : cases) {
    // The rows share one assertion, so the trace is what names the failing source.
    SCOPED_TRACE(c.source);
    // googletest sets the fixture up once per test, not per row. Tearing down first releases that
    // setup, or the previous row's, and the last SetUp is matched by the framework's own TearDown.
    // The rows reuse names such as f, a and x, so a declaration left over from an earlier row
    // could change the log.
    TearDown();
    SetUp();
    // The name must stay Bad, since ExpectedLog writes it into the header.
    Compile({{"Bad", c.source}});
    EXPECT_EQ(TakeLog(), ExpectedLog(c.entries));
  }
}

// The three sources also stand in the table above, which fixes their messages, so the log is not
// read again here.
TEST_F(CompileMessagesTest, WhatRecoveryKeeps) {
  // After a preprocessor line nothing is compiled; a stray block is skipped
  // whole and the declaration behind it stands.
  Compile({{"Bad", "#include \"x\"\r\nint a;"}});
  // The declaration of a is correct by itself; it is missing because compiling stopped at the line
  // before it.
  EXPECT_EQ(script_->FindGlobalVariable("a"), nullptr);
  TearDown();
  SetUp();
  Compile({{"Bad", "{ int x; }\r\nint y;"}});
  EXPECT_NE(script_->FindGlobalVariable("y"), nullptr);
  // v is declared although the declarator behind it is bad.
  TearDown();
  // A fresh fixture again, so that v can come only from the source compiled next.
  SetUp();
  Compile({{"Bad", "int v = 1, 2;"}});
  // The comma completes v with its initialiser 1. The 2 is then read as the next declarator and
  // rejected for having no identifier, too late to undo v.
  EXPECT_NE(script_->FindGlobalVariable("v"), nullptr);
}

}  // namespace
