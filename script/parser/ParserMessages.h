#pragma once
// The compile messages that the lexer, the parsers and the compile driver
// report themselves, each a printf format for ReportScriptError. Messages of
// the symbol tables, the variable check and the node families live with them
// (RuntimeMessages.h, ScriptMessages.h); the parsers use those where they
// report the same message.

// In a namespace of their own, so that they never clash with the texts of
// the node families and tables.
namespace msg {

// Lexical level.
inline constexpr const char* kError1030 = "Error1030: リテラル文字列が複数行に渡っています。\n";
inline constexpr const char* kError1058 = "Error1058: 複数行コメントの終端記号 '*/' が記述されていません。\n";

// Syntax, shared by every parser.
inline constexpr const char* kError1028 = "Error1028: 構文エラー: '%s'\n";
inline constexpr const char* kError1028Comma = "Error1028: 構文エラー: ','\n";
inline constexpr const char* kError1029 = "Error1029: '%s' が '%s' の前に必要です。\n";

// A construct nested beyond what the compiler can take (parentheses, prefix
// operators, nested statements); reported once, where the limit was reached.
inline constexpr const char* kError1059 = "Error1059: '%s': 入れ子が深すぎます。入れ子の上限に達しました。\n";

// Expressions.
inline constexpr const char* kError1031 = "Error1031: 'sizeof': 式のオペランドが、識別子または型名になっていません。\n";
inline constexpr const char* kError1032 = "Error1032: 定数式が必要です。\n";

// Declarations.
inline constexpr const char* kError1033 = "Error1033: 'extern': 外部リンケージの宣言は不要です。\n";
inline constexpr const char* kError1034 = "Error1034: 'auto': グローバルスコープで使用することはできません。\n";
inline constexpr const char* kError1035 = "Error1035: '%s': '%s' と同時に使用することはできません。\n";
inline constexpr const char* kError1036 = "Error1036: 宣言に型が指定されていません。\n";
inline constexpr const char* kError1038 = "Error1038: 'mapfunc': マップ関数に型を指定することはできません。\n";
inline constexpr const char* kError1039 = "Error1039: '%s': ポインタに使用することはできません。\n";
inline constexpr const char* kError1040 = "Error1040: 宣言に識別子が指定されていません。\n";
inline constexpr const char* kError1041 = "Error1041: '%s': void 型を使って宣言されました。\n";
// The unbalanced quote is the message's own.
inline constexpr const char* kError1042 = "Error1042: '%s: 関数と変数を同時に宣言することはできません。\n";
inline constexpr const char* kError1043 = "Error1043: '%s': 関数の宣言に使用することはできません。\n";
inline constexpr const char* kError1044 = "Error1044: 'mapfunc': マップ関数に引数を指定することはできません。\n";
inline constexpr const char* kError1045 = "Error1045: (void) 指定を除いて 'void' は引数の型としては指定できません。\n";
inline constexpr const char* kError1046 = "Error1046: 仮引数に名前が指定されていません。\n";
inline constexpr const char* kError1047 =
    "Error1047: '%s': 配列形式の引数は使用できません。ポインタを使用してください。\n";
inline constexpr const char* kError1048 = "Error1048: 'mapfunc': 変数の宣言に使用することはできません。\n";
inline constexpr const char* kError1049 = "Error1049: '%s': 変数の初期化が正しく行われていません。\n";
inline constexpr const char* kError1050 = "Error1050: '%s': const として宣言されていますが、初期化されていません。\n";
inline constexpr const char* kError1051 =
    "Error1051: グローバルスコープで中カッコ '{' が見つかりましたが、対応する関数ヘッダーがありません。\n";
inline constexpr const char* kError1052 = "Error1052: '%s': ローカルスコープで使用することはできません。\n";
inline constexpr const char* kError3001 = "Error3001: '%s': const 型引数は現在サポートしていません。\n";
inline constexpr const char* kError3002 = "Error3002: '%s': const 型配列は現在サポートしていません。\n";
inline constexpr const char* kError3003 = "Error3003: '%s': 多次元配列は現在サポートしていません。\n";
inline constexpr const char* kError3004 = "Error3004: '#': プリプロセッサ命令は現在サポートしていません。\n";

// Statements.
inline constexpr const char* kError1053 = "Error1053: '%s': 条件式の '(' がありません。\n";
inline constexpr const char* kError1054 = "Error1054: 'do': 対応する 'while' がありません。\n";
inline constexpr const char* kError1055 = "Error1055: 不正な '%s' です。\n";
inline constexpr const char* kError1056 = "Error1056: '%s': 関数は void 型として宣言されていますが、値を返しました。\n";
inline constexpr const char* kError1057 = "Error1057: '%s': 関数は値を返さなければなりません。\n";

// The compile driver's disk branch.
inline constexpr const char* kError0001 = "Error0001: ソースファイルを開けません。\n";
inline constexpr const char* kError0002 = "Error0002: ソースファイルの読込中にエラーが発生しました。\n";
inline constexpr const char* kProgressEntry = ".\n";

}  // namespace msg
