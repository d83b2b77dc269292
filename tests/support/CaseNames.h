#pragma once
// Short readable names for the cases of parameterised tests: GoogleTest
// otherwise numbers them and prints each case as a dump of its bytes.

#include <cctype>
#include <string>

// A test name from a case's description: its words in CamelCase, letters and
// digits only ('-' reads "Minus"), cut at 60 characters.
inline std::string CaseName(const char* description) {
  constexpr std::size_t kMaxLength = 60;
  std::string name;
  bool wordStart = true;
  for (const char* p = description; *p && name.size() < kMaxLength; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '-' && std::isdigit(static_cast<unsigned char>(p[1]))) {
      name += "Minus";
      wordStart = false;
    } else if (std::isalnum(c) && c < 0x80) {
      name += static_cast<char>(wordStart ? std::toupper(c) : c);
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Case" : name;
}
