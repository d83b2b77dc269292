#pragma once
// Stepping through Shift-JIS (code page 932) text one character at a time.
// A double-byte character's second byte can be 0x5C ('\') or any other ASCII
// value, so scanners must never look at bytes one by one.

// Whether the byte starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The start of the character after p; p itself at the terminating NUL. A lead
// byte followed by the NUL counts as one byte, so the walk never passes the end.
const char* NextChar(const char* p);
char* NextChar(char* p);

// The start of the character before p, scanning forward from the text's start
// so that a trailing byte is never taken for a character of its own; start
// itself when p is at start.
const char* PrevChar(const char* start, const char* p);
char* PrevChar(char* start, char* p);
