/*
 * Both directions rest on the one forward step, so a backward step costs time proportional to the
 * distance from start.
 */
#include "foundation/core/Cp932.h"

const char* NextChar(const char* p) {
  if (*p == '\0') return p;
  if (IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

char* NextChar(char* p) { return const_cast<char*>(NextChar(static_cast<const char*>(p))); }

const char* PrevChar(const char* start, const char* p) {
  const char* q = start;
  while (q < p) {
    const char* next = NextChar(q);
    // next == q means the NUL came before p; without this test the loop would never end.
    if (next >= p || next == q) return q;
    q = next;
  }
  return start;
}

char* PrevChar(char* start, char* p) {
  return const_cast<char*>(PrevChar(static_cast<const char*>(start), static_cast<const char*>(p)));
}
