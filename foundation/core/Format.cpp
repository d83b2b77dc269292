/*
 * Both formatters go through FormatInto and differ only in the static buffer they return, which
 * callers must not free.
 */
#include "foundation/core/Format.h"

#include <cstdarg>
#include <cstdio>

namespace {
char g_FormatBuffer[kFormatBufferSize];
char g_FormatBuffer2[kFormatBufferSize];
}  // namespace

// size must be at least 1, since a formatting error writes buffer[0].
void FormatInto(char* buffer, std::size_t size, const char* fmt, va_list args) {
  // vsnprintf always terminates and never writes past size.
  if (std::vsnprintf(buffer, size, fmt, args) < 0) buffer[0] = '\0';
}

// No argument may point into g_FormatBuffer: vsnprintf would read text it is overwriting.
char* FormatText(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(g_FormatBuffer, sizeof g_FormatBuffer, fmt, args);
  va_end(args);
  return g_FormatBuffer;
}

char* FormatText2(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(g_FormatBuffer2, sizeof g_FormatBuffer2, fmt, args);
  va_end(args);
  return g_FormatBuffer2;
}

char* GetFormatBuffer() { return g_FormatBuffer; }
