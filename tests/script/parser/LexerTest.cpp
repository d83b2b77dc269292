/*
 * Runs the lexer's scanning routines on short sources and compares the byte offset they stop at,
 * and mostly also the message logged and the untouched source text. Routines that just move
 * through the text share one table type and one checking method. Literals, types and token texts
 * have tables of their own, because there the node, type code or text produced counts as well. A
 * null result stands for "not found here" or for an error, and only the log tells the two apart.
 */
#include <cstring>
#include <functional>

#include "ParserTestRig.h"
#include "script/nodes/ConstantExpression.h"
#include "script/parser/Lexer.h"
#include "script/parser/ParserMessages.h"

namespace {

// One routine run at the start of a source: the offset it returns (-1 for
// null), and the log it must leave.
struct ScanCase {
  const char* what;
  std::string source;
  // Gets the start of the text and returns the place reached, or null. Routines with further
  // parameters are wrapped in a lambda that supplies them.
  std::function<const char*(const char*)> routine;
  int expectedOffset;
  std::string expectedMessage;  // at line 1, or empty for none
};

const char* ReadIdent(const char* text) {
  CString name;
  return ReadIdentifier(text, name);
}

class LexerTest : public LexerFixture {
 protected:
  // Runs the routine and checks its result, the log and that the text is
  // byte for byte as it was.
  void Run(const ScanCase& c) {
    SCOPED_TRACE(c.what);
    const char* text = Source(c.source);
    const char* result = c.routine(text);
    // Null becomes -1 because 0 is a valid result: SkipBlanks returns the start itself when there
    // is nothing to skip.
    EXPECT_EQ(result == nullptr ? -1 : static_cast<int>(result - text), c.expectedOffset);
    EXPECT_EQ(TakeLog(), c.expectedMessage.empty() ? "" : Entry(1, c.expectedMessage));
    // The extra byte takes in the terminating zero, so a zero written into the text or over its
    // end would show.
    EXPECT_EQ(std::memcmp(text, c.source.c_str(), c.source.size() + 1), 0);
  }
};

TEST_F(LexerTest, SkipsBlanksAndCommentsAndRecovers) {
  // SkipToStatementEnd stops on the semicolon (7), passing the brace at 6, whereas
  // SkipStatementOrBlock goes behind it and the blanks that follow. The latter knows comments and
  // double-byte characters but not literals: in the quoted semicolon case it stops at 6, right
  // behind the semicolon inside the quotes. SkipBalancedBlock also works when started inside a
  // block, where the first unmatched closing brace ends it.
  const ScanCase cases[] = {
      {"comment between words", "a/*x*/b", ReadIdent, 6, ""},
      {"line comment at the end without LF", "x // comment", ReadIdent, 12, ""},
      {"line comment ends behind its LF", "// c\n y", SkipBlanks, 6, ""},
      {"block comments do not nest", "/* a /* b */c", SkipBlanks, 12, ""},
      {"Shift-JIS in a comment", "/* 表示 */x", SkipBlanks, 10, ""},
      {"Shift-JIS in a line comment", "// 表示\nx", SkipBlanks, 8, ""},
      {"unclosed comment", "/* never closed", SkipBlanks, -1, msg::kError1058},
      {"blanks to the end", " \t\r\n", SkipBlanks, 4, ""},
      {"full-width space is no blank", "　x", SkipBlanks, 0, ""},
      {"word rule", "int2 x", [](const char* t) { return MatchWord(t, "int"); }, -1, ""},
      {"word before a comment", "int/**/x", [](const char* t) { return MatchWord(t, "int"); }, 7, ""},
      {"word before an unclosed comment", "int /*", [](const char* t) { return MatchWord(t, "int"); }, -1,
       msg::kError1058},
      {"statement end", "a = b }; c", SkipToStatementEnd, 7, ""},
      {"balanced block", "{ a { b } c } d", SkipBalancedBlock, 14, ""},
      {"balanced block from inside", "a } b", SkipBalancedBlock, 4, ""},
      {"statement or block: semicolon in a literal", "a = \";\" + b; c", SkipStatementOrBlock, 6, ""},
      {"statement or block: a block first", "f() { a; } b", SkipStatementOrBlock, 11, ""},
      {"statement or block: brace in a comment", "f() /* { */ ; b", SkipStatementOrBlock, 14, ""},
      {"statement or block: text ends", "f() { a;", SkipStatementOrBlock, 8, ""},
      {"statement or block: unclosed comment", "f() /* ;", SkipStatementOrBlock, -1, msg::kError1058},
      {"trail byte 0x7B is no brace", "\x81{ ; x", SkipStatementOrBlock, 5, ""},
  };
  for (const ScanCase& c : cases) Run(c);
}

TEST_F(LexerTest, NamesKeywordsAndTypes) {
  // ReadName refuses keywords but not words that merely begin with one, such as iffy. In the stars
  // case the result is 2, not null: the first star is taken, and the unclosed comment behind the
  // second leaves the position on that star.
  const ScanCase cases[] = {
      {"mapfunc is a name", "mapfunc x", [](const char* t) { CString n; return ReadName(t, n); }, 8, ""},
      {"int is no name", "int x", [](const char* t) { CString n; return ReadName(t, n); }, -1, ""},
      {"non-ASCII ends an identifier", "ab表", ReadIdent, 2, ""},
      {"digit is no identifier", "1a", ReadIdent, -1, ""},
      {"underscore starts one", "_a1 ;", ReadIdent, 4, ""},
      {"iffy is no keyword", "iffy", [](const char* t) { CString n; return ReadName(t, n); }, 4, ""},
      {"no type word", "integer", [](const char* t) { ScriptType x = 7; return ParseBaseType(t, x); }, -1, ""},
      {"stars before an unclosed comment", "* * /*",
       [](const char* t) { ScriptType x = 0; return ParsePointerStars(t, x); }, 2, msg::kError1058},
  };
  for (const ScanCase& c : cases) Run(c);

  EXPECT_TRUE(IsKeyword("const"));
  EXPECT_FALSE(IsKeyword("Int"));
  EXPECT_FALSE(IsKeyword("mapfunc"));
  CString name;
  ReadIdentifier(Source("do_it+1"), name);
  EXPECT_STREQ(name.GetText(), "do_it");

  struct TypeCase {
    const char* source;
    ScriptType expected;
  };
  // Each star adds one to the base type's code, so "int **" is kTypeInt + 2 and "void *" comes to
  // 1. Comments between stars are skipped.
  const TypeCase types[] = {{"void * x", 1},         {"char x", kTypeChar},     {"int **x", kTypeInt + 2},
                            {"float x", kTypeFloat}, {"double x", kTypeDouble}, {"string */**/* x", kTypeString + 2}};
  for (const TypeCase& t : types) {
    SCOPED_TRACE(t.source);
    // ParseBaseType has to overwrite this start value; adding to it would give a wrong type.
    ScriptType type = 0x7777;
    const char* p = ParseBaseType(Source(t.source), type);
    ASSERT_NE(p, nullptr);
    p = ParsePointerStars(p, type);
    EXPECT_EQ(type, t.expected);
    EXPECT_EQ(*p, 'x');
  }
}

TEST_F(LexerTest, NumberLiterals) {
  struct NumberCase {
    const char* source;
    ScriptType type;  // 0: no number
    double value;
    int offset;
  };
  // A leading zero does not mean octal (017 is 17), and there are no exponents: "1e5" is the int
  // 1, ending at the e. The suffix f counts only after a decimal point, so "1f" also ends at 1.
  // "0xg" is no number at all rather than a 0.
  const NumberCase cases[] = {
      {"0x1F", kTypeInt, 31, 4},     {"0Xff ;", kTypeInt, 255, 5},     {"0xg", 0, 0, -1},
      {"017", kTypeInt, 17, 3},      {"1.5", kTypeDouble, 1.5, 3},     {".5", kTypeDouble, 0.5, 2},
      {"1.5f", kTypeFloat, 1.5, 4},  {"2.F", kTypeFloat, 2.0, 3},      {"1e5", kTypeInt, 1, 1},
      {"1f", kTypeInt, 1, 1},        {"1. x", kTypeDouble, 1.0, 3},    {"x", 0, 0, -1},
      {"12 /* c */ ;", kTypeInt, 12, 11},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.source);
    const char* text = Source(c.source);
    CExpression* node = nullptr;
    const char* p = ParseNumber(text, node);
    if (c.type == 0) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p - text, c.offset);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetType(), c.type);
    // The node keeps the start of its literal, not the place where parsing went on.
    EXPECT_EQ(node->GetPosition(), text);
    // Evaluated as the expected type, then widened to double, which holds these values exactly, so
    // a plain comparison will do.
    double value = c.type == kTypeInt     ? EvaluateAs<Int>(node)
                   : c.type == kTypeFloat ? EvaluateAs<Float>(node)
                                          : EvaluateAs<Double>(node);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(std::strcmp(text, c.source), 0);
  }
}

TEST_F(LexerTest, StringLiterals) {
  struct StringCase {
    const char* what;
    std::string source;
    int offset;  // -1: no literal
    std::string value;
    std::string message;
  };
  // A trail byte 0x5C is part of its character and escapes nothing. A bare line break is reported,
  // while a missing closing quote at the end of the text gives null without a message.
  const StringCase cases[] = {
      {"plain", "\"abc\" ;", 6, "abc", ""},
      {"escaped quote", "\"a\\\"b\" x", 7, "a\"b", ""},
      {"escaped backslash at the end", "\"a\\\\\" x", 6, "a\\", ""},
      {"Shift-JIS with a 0x5C trail byte", "\"表示\" x", 7, "表示", ""},
      {"plain line break", "\"ab\r\ncd\"", -1, "", msg::kError1030},
      {"continued line", "\"ab\\\r\ncd\" x", 10, "", ""},
      {"unterminated", "\"abc", -1, "", ""},
      {"no literal", "abc", -1, "", ""},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.what);
    const char* text = Source(c.source);
    CExpression* node = nullptr;
    const char* p = ParseStringLiteral(text, node);
    EXPECT_EQ(p == nullptr ? -1 : static_cast<int>(p - text), c.offset);
    // An empty expected value skips the node checks, so the continued line is judged by its
    // offset, log and source bytes.
    if (p != nullptr && !c.value.empty()) {
      EXPECT_EQ(node->GetType(), kTypeString);
      EXPECT_STREQ(EvaluateAs<String>(node).GetText(), c.value.c_str());
    }
    EXPECT_EQ(TakeLog(), c.message.empty() ? "" : Entry(1, c.message));
    EXPECT_EQ(std::memcmp(text, c.source.c_str(), c.source.size() + 1), 0);
  }
}

TEST_F(LexerTest, TokenTexts) {
  struct TokenCase {
    std::string source;
    std::string token;
  };
  // Operators are taken at full length, "<<=" and not "<<". Hexadecimal is not recognised here, so
  // "0x1F" gives "0", and a double-byte character gives its lead byte alone.
  const TokenCase cases[] = {
      {"!= a", "!="},   {"&&b", "&&"},       {"|= 1", "|="},    {"< b", "<"},         {"'x'", "'"},
      {"foo bar", "foo"}, {"12.5f;", "12.5f"}, {"", ""},        {"<<= 1", "<<="},     {">x", ">"},
      {"0x1F", "0"},    {"#include", "#"},   {"}", "}"},        {"\x95\x5C", "\x95"}, {"a/*c", "a"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.source);
    const char* text = Source(c.source);
    EXPECT_EQ(std::string(GetTokenText(text)), c.token);
    EXPECT_EQ(std::memcmp(text, c.source.c_str(), c.source.size() + 1), 0);
  }
  // Covers all the cases at once: even the unclosed comment behind "a" must not be reported.
  EXPECT_EQ(TakeLog(), "");
}

}  // namespace
