#pragma once
// The formats that scripts hand to FormInt, FormFloat and FormDouble. A
// script's format never reaches printf unchecked: "%s", "%n" or a second
// conversion would read or write memory that the value does not cover.

#include <optional>
#include <string>

enum class FormatValueKind { Integer, Floating };

// The format as printf may take it with one value of the kind: any literal
// text and "%%", and exactly one conversion
//   % [flags "-+ #0"] [width, at most 4 digits] [. precision, at most 4 digits] [l] letter
// with a letter of "diuxXoc" (Integer) or "fFeEgGaA" (Floating). The 'l' is
// dropped: long was 32 bits where the scripts were written, and printf
// ignores it for doubles. Nothing when the format breaks the rule.
std::optional<std::string> CheckScriptFormat(const char* format, FormatValueKind kind);
