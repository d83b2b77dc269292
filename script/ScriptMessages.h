#pragma once
// The engine's message texts, each defined once. Compile messages are printf
// formats for ReportScriptError; a type name always reaches them as a "%s"
// argument, never as part of a format.

#include <array>
#include <cstddef>

// Texts with an operator between their quotes, joined at compile time from
// one pattern per message, so every family carries the same wording.
template <std::size_t N>
struct FixedText {
  char text[N]{};
  constexpr FixedText(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  static constexpr std::size_t kLength = N - 1;
};

template <FixedText... Parts>
struct JoinedText {
  static constexpr auto Make() {
    std::array<char, (Parts.kLength + ... + 0) + 1> out{};
    std::size_t at = 0;
    auto append = [&](const auto& part) {
      for (std::size_t i = 0; i < part.kLength; ++i) out[at++] = part.text[i];
    };
    (append(Parts), ...);
    return out;
  }
  static constexpr auto kStorage = Make();
};
template <FixedText... Parts>
inline constexpr const char* kJoined = JoinedText<Parts...>::kStorage.data();

// Op is the operator as the printf format must hold it ("%%=" for '%=').
template <FixedText Op>
struct OperatorMessages {
  static constexpr const char* kVoidOperand = kJoined<"Error2001: '", Op, "': void 型のオペランドを持っています。\n">;
  static constexpr const char* kBadLeft = kJoined<"Error2002: '", Op, "': 不正な左オペランドです。\n">;
  static constexpr const char* kBadRight = kJoined<"Error2003: '", Op, "': 不正な右オペランドです。\n">;
  static constexpr const char* kNotLValue = kJoined<"Error2004: '", Op, "': 左のオペランドが左辺値になっていません。\n">;
  static constexpr const char* kPointerNeedsInteger =
      kJoined<"Error2005: '", Op, "': 左オペランドがポインタなので、右オペランドは整数値でなければなりません。\n">;
  // Arguments: the source's type name, then the target's.
  static constexpr const char* kNoConversion = kJoined<"Error2006: '", Op, "': '%s' から '%s' に変換することはできません。\n">;
  // Arguments: the left operand's type name, then the right one's.
  static constexpr const char* kIndirectionLevels =
      kJoined<"Error2007: '", Op, "': '%s' は '%s' と間接操作のレベルが異なります。\n">;
  static constexpr const char* kDifferentPointees = kJoined<"Error2008: '", Op, "': 異なる型を間接参照しています。\n">;
  static constexpr const char* kVoidPointerSize = kJoined<"Error2017: '", Op, "': 'void *': サイズが定義されていません。\n">;
};

// The narrowing warnings of an assignment operator. Tail ends the texts of
// every pair but float into char (which always has the blank before the line
// feed); only '/=' gives a tail without the blank.
template <FixedText Op, FixedText Tail = " \n">
struct NarrowingWarnings {
  static constexpr const char* kFloatToChar =
      kJoined<"Warning0001: '", Op, "': 'float' から 'char' に変換しました。データが失われているかもしれません。 \n">;
  static constexpr const char* kDoubleToChar =
      kJoined<"Warning0001: '", Op, "': 'double' から 'char' に変換しました。データが失われているかもしれません。", Tail>;
  static constexpr const char* kFloatToInt =
      kJoined<"Warning0001: '", Op, "': 'float' から 'int' に変換しました。データが失われているかもしれません。", Tail>;
  static constexpr const char* kDoubleToInt =
      kJoined<"Warning0001: '", Op, "': 'double' から 'int' に変換しました。データが失われているかもしれません。", Tail>;
  static constexpr const char* kDoubleToFloat =
      kJoined<"Warning0001: '", Op, "': 'double' から 'float' に変換しました。データが失われているかもしれません。", Tail>;
};

// Run-stopping faults (shown by the run entry points).
inline constexpr const char* kScriptAddressFaultFormat =
    "スクリプト実行エラー: 不正なアドレス %08X を参照しました。";
inline constexpr const char* kScriptCallDepthFaultFormat =
    "関数 '%s' の呼び出しが深すぎるため、スクリプトの実行を中止しました。";
inline constexpr const char* kScriptFrameMemoryFaultFormat =
    "関数 '%s' の変数の領域を確保できないため、スクリプトの実行を中止しました。";
// A text is a variable's area too; this says which and how large it had to be.
inline constexpr const char* kScriptTextMemoryFaultFormat =
    "関数 '%s' の変数の領域を確保できないため (文字列を %u バイトに伸ばせません)、スクリプトの実行を中止しました。";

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
using CastWarnings = NarrowingWarnings<"cast">;
inline constexpr const char* kCastWarningFloatToInt = CastWarnings::kFloatToInt;
inline constexpr const char* kCastWarningDoubleToInt = CastWarnings::kDoubleToInt;
inline constexpr const char* kCastWarningFloatToChar = CastWarnings::kFloatToChar;
inline constexpr const char* kCastWarningDoubleToChar = CastWarnings::kDoubleToChar;
inline constexpr const char* kCastWarningDoubleToFloat = CastWarnings::kDoubleToFloat;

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

// Messages of single families.
inline constexpr const char* kSubscriptVoidPointer = "Error2012: '[]': void ポインタを逆参照しようとしました。\n";
inline constexpr const char* kSubscriptNotArray = "Error2013: '[]': 配列またはポインタでない変数に添字が使われました。\n";
inline constexpr const char* kSubscriptNotInteger = "Error2014: '[]': 添字に整数でない型が使われました。\n";
inline constexpr const char* kSubtractPointerNeedsInteger =
    "Error2015: '-': ポインタを減算するには整数かポインタのオペランドが必要です。\n";
inline constexpr const char* kSubtractPointerFromNumber =
    "Error2016: '-': ポインタ以外からポインタを減算することはできません。\n";
inline constexpr const char* kAddPointerNonInteger = "Error2019: '+': ポインタに整数でない値を加えようとしました。\n";
inline constexpr const char* kAddPointerToPointer = "Error2020: '+': ポインタにポインタを加えようとしました。\n";
