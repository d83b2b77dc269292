#include "script/parser/Lexer.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "foundation/core/Cp932.h"
#include "script/nodes/ConstantExpression.h"
#include "script/parser/ParserMessages.h"
#include "script/runtime/Script.h"

namespace {

constexpr std::string_view kKeywords[] = {
    "void", "char", "int", "float", "double", "string", "sizeof", "if", "else", "switch", "case", "default", "do",
    "while", "for", "globalsave", "localsave", "extern", "static", "auto", "goto", "return", "break", "continue",
    "const"};

struct BaseTypeWord {
  const char* word;
  ScriptType type;
};
constexpr BaseTypeWord kBaseTypes[] = {{"void", kTypeVoid},     {"char", kTypeChar},     {"int", kTypeInt},
                                       {"float", kTypeFloat},   {"double", kTypeDouble}, {"string", kTypeString}};

// Longest first, so the first match is the longest operator.
constexpr const char* kOperators[] = {"<<=", ">>=", "++", "--", "*=", "/=", "%=", "+=", "-=", "&=", "^=",
                                      "|=",  "<=",  ">=", "==", "!=", "<<", ">>", "&&", "||", "=",  "*",
                                      "/",   "%",   "+",  "-",  "&",  "^",  "|",  "!"};

constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The text of the last token made by GetTokenText.
CString g_TokenText;

const char* EndOfIdentifier(const char* text) {
  const char* p = text;
  while (IsIdentifierChar(*p)) ++p;
  return p;
}

// The end of a decimal number's text: digits, an optional '.' with digits,
// an optional f or F.
const char* ScanNumberText(const char* text) {
  const char* p = text;
  while (IsDigit(*p)) ++p;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) ++p;
  }
  if (*p == 'f' || *p == 'F') ++p;
  return p;
}

// The fraction of a literal that starts at start, from the '.' at dot.
const char* ParseFraction(const char* start, const char* dot, CExpression*& node) {
  const char* p = dot + 1;
  while (IsDigit(*p)) ++p;
  if (*p == 'f' || *p == 'F') {
    ++p;
    node = new CConstantExpression<Float>(start, p);
  } else {
    node = new CConstantExpression<Double>(start, p);
  }
  return p;
}

// A literal node behind which the blanks could not be skipped is dropped.
const char* FinishLiteral(const char* behind, CExpression*& node) {
  const char* next = SkipBlanks(behind);
  if (next == nullptr) {
    delete node;
    node = nullptr;
  }
  return next;
}

// Steps character by character; calls stop(p) before each character with the
// blanks and comments skipped, and returns what it returns once that is not
// "go on" (a null stop result with more text). Shared by the recovery skips.
template <class Stop>
const char* StepUntil(const char* text, Stop stop) {
  const char* p = text;
  for (;;) {
    p = SkipBlanks(p);
    if (p == nullptr || *p == '\0') return p;
    bool done = false;
    const char* result = stop(p, done);
    if (done) return result;
    p = NextChar(p);
  }
}

}  // namespace

const char* SkipBlanks(const char* text) {
  const char* p = text;
  for (;;) {
    if (IsBlank(*p)) {
      ++p;
    } else if (p[0] == '/' && p[1] == '/') {
      while (*p != '\0' && *p != '\n') p = NextChar(p);
      if (*p == '\n') ++p;
    } else if (p[0] == '/' && p[1] == '*') {
      p += 2;
      while (*p != '\0' && !(p[0] == '*' && p[1] == '/')) p = NextChar(p);
      if (*p == '\0') {
        ReportScriptError(p, msg::kError1058);
        return nullptr;
      }
      p += 2;
    } else {
      return p;
    }
  }
}

const char* MatchWord(const char* text, const char* word) {
  const char* behind = MatchText(text, word);
  if (behind == nullptr || IsIdentifierChar(*behind)) return nullptr;
  return SkipBlanks(behind);
}

namespace {

// The reserved words grouped by their first letter (each begins with a
// lower-case letter): every identifier is tested, so only the words of its
// first letter are compared.
struct KeywordTable {
  std::string_view words[std::size(kKeywords)];
  unsigned char first[27];  // the words of letter c: [first[c - 'a'], first[c - 'a' + 1])
};

constexpr KeywordTable MakeKeywordTable() {
  KeywordTable table{};
  unsigned char n = 0;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    table.first[letter - 'a'] = n;
    for (std::string_view keyword : kKeywords) {
      if (keyword[0] == letter) table.words[n++] = keyword;
    }
  }
  table.first[26] = n;
  return table;
}
constexpr KeywordTable kKeywordTable = MakeKeywordTable();
static_assert(kKeywordTable.first[26] == std::size(kKeywords));

bool IsReservedWord(std::string_view word) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
  int letter = word[0] - 'a';
  for (int i = kKeywordTable.first[letter]; i < kKeywordTable.first[letter + 1]; ++i) {
    if (kKeywordTable.words[i] == word) return true;
  }
  return false;
}

}  // namespace

bool IsKeyword(const CString& name) { return IsReservedWord(name.GetText()); }

const char* ReadIdentifier(const char* text, CString& name) {
  if (!IsLetter(*text) && *text != '_') return nullptr;
  const char* end = EndOfIdentifier(text);
  name = MakeName(text, end);
  return SkipBlanks(end);
}

const char* SkipIdentifier(const char* text) {
  if (!IsLetter(*text) && *text != '_') return nullptr;
  return SkipBlanks(EndOfIdentifier(text));
}

const char* NameEnd(const char* text) {
  if (!IsLetter(*text) && *text != '_') return nullptr;
  const char* end = EndOfIdentifier(text);
  return IsReservedWord(std::string_view(text, static_cast<std::size_t>(end - text))) ? nullptr : end;
}

CString MakeName(const char* begin, const char* end) {
  // Copied by length: the source buffer is never written.
  int length = static_cast<int>(end - begin);
  char* buffer = new char[length + 1];
  std::memcpy(buffer, begin, length);
  buffer[length] = '\0';
  return CString(length, buffer);
}

const char* ReadName(const char* text, CString& name) {
  const char* behind = ReadIdentifier(text, name);
  if (behind == nullptr || IsKeyword(name)) return nullptr;
  return behind;
}

const char* ParseBaseType(const char* text, ScriptType& type) {
  for (const BaseTypeWord& base : kBaseTypes) {
    if (const char* behind = MatchWord(text, base.word)) {
      type = base.type;
      return behind;
    }
  }
  return nullptr;
}

const char* ParsePointerStars(const char* text, ScriptType& type) {
  const char* p = text;
  while (*p == '*') {
    const char* behind = SkipBlanks(p + 1);
    if (behind == nullptr) break;  // the star before an unclosed comment stays unread
    type = PointerTo(type);
    p = behind;
  }
  return p;
}

const char* ParseNumber(const char* text, CExpression*& node) {
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const char* p = text + 2;
    while (IsHexDigit(*p)) ++p;
    if (p == text + 2) return nullptr;
    node = new CConstantExpression<Int>(text, p);
    return FinishLiteral(p, node);
  }
  if (IsDigit(*text)) {
    const char* p = text;
    while (IsDigit(*p)) ++p;
    if (*p == '.') return FinishLiteral(ParseFraction(text, p, node), node);
    node = new CConstantExpression<Int>(text, p);
    return FinishLiteral(p, node);
  }
  if (*text == '.') return FinishLiteral(ParseFraction(text, text, node), node);
  return nullptr;
}

const char* ParseStringLiteral(const char* text, CExpression*& node) {
  if (*text != '"') return nullptr;
  const char* body = text + 1;
  const char* p = body;
  for (;;) {
    if (*p == '\0') return nullptr;  // the statement around reports it
    if (*p == '\r' || *p == '\n') {
      ReportScriptError(p, msg::kError1030);
      return nullptr;
    }
    if (p[0] == '\\' && (p[1] == '"' || p[1] == '\\')) {
      p += 2;
    } else if (p[0] == '\\' && p[1] == '\r' && p[2] == '\n') {
      p += 3;  // the literal goes on in the next line
    } else if (*p == '"') {
      break;
    } else {
      p = NextChar(p);
    }
  }
  node = new CConstantExpression<String>(body, p);
  return FinishLiteral(p + 1, node);
}

const char* GetTokenText(const char* text) {
  if (*text != '\0' && std::strchr(";'\".,()[]{}~?:", *text) != nullptr) {
    char single[2] = {*text, '\0'};
    g_TokenText = single;
    return g_TokenText.GetText();
  }
  for (const char* op : kOperators) {
    if (MatchText(text, op) != nullptr) return op;
  }
  const char* end = nullptr;
  if (IsLetter(*text) || *text == '_') end = EndOfIdentifier(text);
  else if (IsDigit(*text)) end = ScanNumberText(text);
  if (end == nullptr) end = *text == '\0' ? text : text + 1;  // one byte, maybe half a character
  g_TokenText = MakeName(text, end);
  return g_TokenText.GetText();
}

const char* SkipToStatementEnd(const char* text) {
  return StepUntil(text, [](const char* p, bool& done) -> const char* {
    if (*p != ';' && *p != '}') return nullptr;
    done = true;
    return SkipBlanks(p + 1);
  });
}

const char* SkipBalancedBlock(const char* text) {
  int depth = 0;
  return StepUntil(text, [&depth](const char* p, bool& done) -> const char* {
    if (*p == '{') ++depth;
    if (*p != '}' || --depth > 0) return nullptr;
    done = true;
    return SkipBlanks(p + 1);
  });
}

const char* SkipStatementOrBlock(const char* text) {
  return StepUntil(text, [](const char* p, bool& done) -> const char* {
    if (*p == ';') {
      done = true;
      return SkipBlanks(p + 1);
    }
    if (*p == '{') {
      done = true;
      return SkipBalancedBlock(p);
    }
    return nullptr;
  });
}
