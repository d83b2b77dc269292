#pragma once
// printf-style formatting into two shared static buffers. The texts stay valid
// until the next call that writes the same buffer (see each function).

#include <cstdarg>
#include <cstddef>

inline constexpr std::size_t kFormatBufferSize = 65536;

// Formats into the shared buffer and returns it. The buffer is also written by
// ErrorBox and by every number-to-CString conversion.
char* FormatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The same into a second buffer, for a text that must survive one FormatText.
char* FormatText2(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The shared buffer itself.
char* GetFormatBuffer();

// Formats into the given buffer, truncating at its size: script texts reach
// the formatters through "%s", so no text may overrun a buffer.
void FormatInto(char* buffer, std::size_t size, const char* fmt, va_list args);
