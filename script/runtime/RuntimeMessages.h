#pragma once
// The texts of the run time: declaration and statement checks (printf
// formats for ReportScriptError; names always reach them as "%s") and the
// texts that stop a run.

// Symbols and declarations.
inline constexpr const char* kError0003 = "Error0003: ローカル変数スタック終端エラー。\n";
inline constexpr const char* kError1001 = "Error1001: '%s': ラベルが再定義されました。\n";
inline constexpr const char* kError1006 = "Error1006: 識別子 '%s' は既に同ファイル内で定義されています。\n";
inline constexpr const char* kError1007 = "Error1007: 識別子 '%s' は既に \"%s\" で定義されています。\n";
inline constexpr const char* kError1008 = "Error1008: 識別子 '%s' は既にシステム関数として定義されています。\n";
inline constexpr const char* kError1009 = "Error1009: '%s': 再定義されています。\n";

// Variables.
inline constexpr const char* kError1020 = "Error1020: '%s': 配列のサイズが不正です。\n";
inline constexpr const char* kError1021 = "Error1021: '%s': 配列のサイズは定数でなければなりません。\n";
inline constexpr const char* kError1022 = "Error1022: '%s': 配列のサイズは整数でなければなりません。\n";
inline constexpr const char* kError1023 = "Error1023: '%s': 配列のサイズを 0 以下にすることはできません。\n";
inline constexpr const char* kError1024 = "Error1024: '%s': 初期化子の数が多すぎます。\n";
inline constexpr const char* kError1025 = "Error1025: '%s': const 定数の初期化式が定数になっていません。\n";
inline constexpr const char* kError1026 = "Error1026: '%s': 初期化式が不正です。\n";
inline constexpr const char* kError1027 = "Error1027: '%s': 初期化式が定数になっていません。\n";

// Statements. The loop and selection texts take the statement's keyword.
inline constexpr const char* kError1010 = "Error1010: '%s': 条件式が不正です。\n";
inline constexpr const char* kError1011 = "Error1011: '%s': 条件式が void 型になっています。\n";
inline constexpr const char* kError1012 = "Error1012: 'switch': 複数の 'default' があります。\n";
inline constexpr const char* kError1013 = "Error1013: 'switch': 条件式は整数値でなければなりません。\n";
inline constexpr const char* kError1014 = "Error1014: '%s': 式が不正です。\n";
inline constexpr const char* kError1015 = "Error1015: 'case': 式の値は定数でなければなりません。\n";
inline constexpr const char* kError1016 = "Error1016: 'case': 式の値は整数でなければなりません。\n";
inline constexpr const char* kError1017 = "Error1017: 'case': 値 '%d' は既に使われています。\n";
inline constexpr const char* kError1018 = "Error1018: 'goto': ラベル '%s' は定義されていません。\n";
inline constexpr const char* kError1019 = "Error1019: 'return': 式が void 型になっています。\n";

// The section marker of the saved variable block, between the file sections
// and the program-wide values.
inline constexpr const char* kGlobalScopeMarker = "CSCRIPT_GLOBALSCOPE";
