#pragma once
// The engine's message texts, each defined once. Compile messages are printf
// formats for ReportScriptError; a type name always reaches them as a "%s"
// argument, never as part of a format.

// Run-stopping faults (shown by the run entry points).
inline constexpr const char* kScriptAddressFaultFormat =
    "スクリプト実行エラー: 不正なアドレス %08X を参照しました。";
inline constexpr const char* kScriptCallDepthFaultFormat =
    "関数 '%s' の呼び出しが深すぎるため、スクリプトの実行を中止しました。";
inline constexpr const char* kScriptFrameMemoryFaultFormat =
    "関数 '%s' の変数の領域を確保できないため、スクリプトの実行を中止しました。";

// Identifiers and calls.
inline constexpr const char* kError1002 = "Error1002: '%s': 定義されていない識別子です。\n";
inline constexpr const char* kError1003 = "Error1003: '%s': マップ関数を直接呼び出すことはできません。\n";
inline constexpr const char* kError1004 =
    "Error1004: '%s': 関数が不正な %d 個の実引数をともなって呼び出されました。\n";
inline constexpr const char* kError1005 = "Error1005: '%s': %d 個目の実引数が不正です。\n";

// Conversions.
inline constexpr const char* kCastVoidOperand = "Error2001: 'cast': void 型のオペランドを持っています。\n";
inline constexpr const char* kCastAssignError2006 = "Error2006: '=': '%s' から '%s' に変換することはできません。\n";
inline constexpr const char* kCastError2006 = "Error2006: 'cast': '%s' から '%s' に変換することはできません。\n";
inline constexpr const char* kCastWarningFloatToInt =
    "Warning0001: 'cast': 'float' から 'int' に変換しました。データが失われているかもしれません。 \n";
inline constexpr const char* kCastWarningDoubleToInt =
    "Warning0001: 'cast': 'double' から 'int' に変換しました。データが失われているかもしれません。 \n";
inline constexpr const char* kCastWarningFloatToChar =
    "Warning0001: 'cast': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n";
inline constexpr const char* kCastWarningDoubleToChar =
    "Warning0001: 'cast': 'double' から 'char' に変換しました。データが失われているかもしれません。 \n";
inline constexpr const char* kCastWarningDoubleToFloat =
    "Warning0001: 'cast': 'double' から 'float' に変換しました。データが失われているかもしれません。 \n";

// Unary operators.
inline constexpr const char* kAddressOfNotLValue = "Error2009: '&': 左辺値がありません。\n";
inline constexpr const char* kAddressOfVoid = "Error2001: '&': void 型のオペランドを持っています。\n";
inline constexpr const char* kIndirectionNotPointer = "Error2010: '*': 間接指定演算子の使い方が不正です。\n";
inline constexpr const char* kIndirectionVoidPointer = "Error2012: '*': void ポインタを逆参照しようとしました。\n";
inline constexpr const char* kBitNotInvalid = "Error2011: '~': オペランドが不正です。\n";
inline constexpr const char* kNegateInvalid = "Error2011: '-': オペランドが不正です。\n";
inline constexpr const char* kLogicalNotInvalid = "Error2011: '!': オペランドが不正です。\n";
inline constexpr const char* kUnaryPlusInvalid = "Error2011: '+': オペランドが不正です。\n";
inline constexpr const char* kIncrementNotLValue = "Error2009: '++': 左辺値がありません。\n";
inline constexpr const char* kDecrementNotLValue = "Error2009: '--': 左辺値がありません。\n";
inline constexpr const char* kIncrementInvalid = "Error2011: '++': オペランドが不正です。\n";
inline constexpr const char* kDecrementInvalid = "Error2011: '--': オペランドが不正です。\n";
inline constexpr const char* kSizeofVoid = "Error2018: 'sizeof': void 型のサイズは定義されていません。\n";

// The conditional operator.
inline constexpr const char* kConditionalVoid = "Error2001: '?:': void 型のオペランドを持っています。\n";
inline constexpr const char* kConditionalError2006 = "Error2006: '?:': '%s' から '%s' に変換することはできません。\n";
