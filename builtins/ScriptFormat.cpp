/*
 * Scans a script's format once from left to right, copying literal text and the single conversion
 * into a new string, and gives nothing at the first piece that breaks the rule.
 */
#include "builtins/ScriptFormat.h"

#include <cstring>

namespace {

// Up to four digits; false for five or more.
bool SkipDigits(const char*& p) {
  int digits = 0;
  while (*p >= '0' && *p <= '9') {
    ++p;
    if (++digits > 4) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> CheckScriptFormat(const char* format, FormatValueKind kind) {
  const char* letters = kind == FormatValueKind::Integer ? "diuxXoc" : "fFeEgGaA";
  std::string out;
  int conversions = 0;
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += "%%";
      p += 2;
      continue;
    }
    const char* start = p++;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    if (!SkipDigits(p)) return std::nullopt;
    if (*p == '.') {
      ++p;
      if (!SkipDigits(p)) return std::nullopt;
    }
    const char* lengthAt = p;
    if (*p == 'l') ++p;
    // The end is tested first because strchr also finds the terminating null of letters.
    if (*p == '\0' || std::strchr(letters, *p) == nullptr) return std::nullopt;
    if (++conversions > 1) return std::nullopt;
    // Copies up to lengthAt, which leaves out the 'l': "%05ld" adds "%05", then "d".
    out.append(start, lengthAt);
    out += *p++;
  }
  if (conversions != 1) return std::nullopt;
  return out;
}
