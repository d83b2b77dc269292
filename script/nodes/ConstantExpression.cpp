/*
 * Turns the text of literals into values and evaluated expressions into constant nodes. The number
 * readers stop at the first character that does not fit and report no error, while the string
 * reader decodes escapes and keeps double-byte characters whole. CConstantExpression's literal
 * constructor calls these converters; MakeConstantFrom starts from an existing node instead.
 */
#include "script/nodes/ConstantExpression.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "foundation/core/Cp932.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits accumulate in uint32_t, so an out-of-range literal keeps the low 32
// bits of its value instead of overflowing.
std::uint32_t ReadDigits(const char* p, const char* end, std::uint32_t radix) {
  std::uint32_t value = 0;
  for (; p < end; ++p) {
    int digit = HexDigit(*p);
    // HexDigit takes a to f in any radix, so the radix test ends a decimal number there: "12ab"
    // gives 12 in radix 10 and 4779 in radix 16.
    if (digit < 0 || static_cast<std::uint32_t>(digit) >= radix) break;
    value = value * radix + static_cast<std::uint32_t>(digit);
  }
  return value;
}

template <typename T>
T ReadFraction(const char* start, const char* end) {
  T value = 0;
  // from_chars accepts a leading '-' but no '+'.
  if (start < end && *start == '+') ++start;
  auto result = std::from_chars(start, end, value, std::chars_format::general);
  // A value out of range, such as 1e999, also gives 0, not infinity.
  return result.ec == std::errc() ? value : T(0);
}

}  // namespace

std::int32_t ConvertIntLiteral(const char* start, const char* end) {
  if (end - start > 2 && (start[1] == 'x' || start[1] == 'X')) {
    return FromBits(ReadDigits(start + 2, end, 16));
  }
  bool negative = false;
  if (start < end && (*start == '-' || *start == '+')) negative = *start++ == '-';
  std::uint32_t value = ReadDigits(start, end, 10);
  // Negating in unsigned avoids overflow: "-2147483648" reads as 0x80000000, which negates to
  // itself, the smallest int.
  return FromBits(negative ? 0u - value : value);
}

float ConvertFloatLiteral(const char* start, const char* end) { return ReadFraction<float>(start, end); }

double ConvertDoubleLiteral(const char* start, const char* end) { return ReadFraction<double>(start, end); }

CString ConvertStringLiteral(const char* start, const char* end) {
  std::vector<char> out;
  out.reserve(static_cast<std::size_t>(end - start) + 1);
  const char* p = start;
  while (p < end) {
    if (*p == '\\') {
      char next = p + 1 < end ? p[1] : '\0';
      const char* decoded = nullptr;
      switch (next) {
        case 'r': decoded = "\r"; break;
        case 'n': decoded = "\n"; break;
        case 't': decoded = "\t"; break;
        case '"': decoded = "\""; break;
        case '\'': decoded = "'"; break;
        case '\\': decoded = "\\"; break;
        default: break;
      }
      if (next == '0' && p + 1 < end) {
        out.push_back('\0');
        p += 2;
        continue;
      }
      if (decoded != nullptr) {
        out.push_back(*decoded);
        p += 2;
        continue;
      }
      // A backslash before CR LF stays and the line break goes; before a lone LF the backslash
      // goes and the break stays.
      if (next == '\r' && p + 2 < end && p[2] == '\n') {
        out.push_back('\\');
        p += 3;
        continue;
      }
      // The next character gets its own round, so a double-byte one is still copied whole.
      ++p;  // an unknown escape drops the backslash
      continue;
    }
    // A double-byte character is copied whole, so its second byte is never
    // read as a backslash.
    int width = (IsLeadByte(static_cast<unsigned char>(*p)) && p + 1 < end) ? 2 : 1;
    out.insert(out.end(), p, p + width);
    p += width;
  }
  out.push_back('\0');
  return CString(out.data());
}

CExpression* MakeConstantFrom(CExpression* expression) {
  // WithKind makes the run-time kind a template argument. The constructor evaluates the expression
  // once and does not delete it, so it stays the caller's.
  return WithKind(ScalarKind(expression->GetType()), [&](auto kind) -> CExpression* {
    return new CConstantExpression<decltype(kind)::value>(expression);
  });
}
