#pragma once
// The lexical routines that every parser shares. There is no token stream:
// each routine takes a position in the NUL-terminated Shift-JIS source text
// and returns the position just behind what it recognised, or null. Every
// routine that recognises a word, a name, a literal or a type skips the blanks
// and comments behind it, so a returned position stands at the next
// significant character (or at the terminating NUL). No routine ever writes
// into the source text.

#include "foundation/core/CString.h"
#include "script/ScriptType.h"

class CExpression;

// Letters are ASCII only; bytes of 0x80 and above are never letters.
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
// Space, TAB, CR and LF; a full-width space is not a blank.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The position behind literal when text begins with it; blanks not skipped.
// Inline, so that the parsers' literal operators compare in place.
inline const char* MatchText(const char* text, const char* literal) {
  for (; *literal != '\0'; ++text, ++literal) {
    if (*text != *literal) return nullptr;
  }
  return text;
}
// The first position at or behind text that is neither a blank nor inside a
// comment; null after an unclosed block comment (reported at the end of the
// text).
const char* SkipBlanks(const char* text);
// The word rule of reserved words and "mapfunc": text begins with the word and
// no identifier character follows; the result is SkipBlanks behind it.
const char* MatchWord(const char* text, const char* word);

// One of the 25 reserved words, exactly (case-sensitive).
bool IsKeyword(const CString& name);
// A letter or '_' and any identifier characters.
const char* ReadIdentifier(const char* text, CString& name);
// As ReadIdentifier, without making the name: for a look ahead.
const char* SkipIdentifier(const char* text);
// The end of the name (an identifier that is no reserved word) at text, or
// null; blanks are not skipped and nothing is copied, so a parser makes the
// name only where it keeps one.
const char* NameEnd(const char* text);
// The text from begin to end (a name or a token) as a CString.
CString MakeName(const char* begin, const char* end);
// As ReadIdentifier, but null for a reserved word (name then holds it).
const char* ReadName(const char* text, CString& name);
// void, char, int, float, double or string; type untouched on failure.
const char* ParseBaseType(const char* text, ScriptType& type);
// Adds one pointer level per '*'; never fails.
const char* ParsePointerStars(const char* text, ScriptType& type);

// Number and string literals as constant nodes.
const char* ParseNumber(const char* text, CExpression*& node);
const char* ParseStringLiteral(const char* text, CExpression*& node);

// The text of the token at text, for the "%s" of a message. It stays valid
// until the next call. At a lead byte it can be half a character.
const char* GetTokenText(const char* text);

// Recovery: comments are skipped, string literals are not recognised. Each
// returns the terminating NUL when the text ends first, and null only after an
// unclosed block comment.
// Behind the first ';' or '}'.
const char* SkipToStatementEnd(const char* text);
// Behind the '}' that brings the brace depth (from 0) to 0 or below.
const char* SkipBalancedBlock(const char* text);
// Behind the next ';', or behind the block that the next '{' opens.
const char* SkipStatementOrBlock(const char* text);
