#pragma once
// Conversions between the system's Shift-JIS texts and the Unicode forms that
// the platform libraries take (window titles, message boxes, font glyphs).
// Bytes that are not valid code page 932 become U+FFFD (or '?' the other way).

#include <string>
#include <string_view>

std::string Cp932ToUtf8(std::string_view text);
std::u32string Cp932ToUtf32(std::string_view text);
std::string Utf8ToCp932(std::string_view text);
