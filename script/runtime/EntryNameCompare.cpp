#include "script/runtime/EntryNameCompare.h"

namespace {

bool IsDoubleByteLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The next character as one unit (a double-byte character as lead << 8 |
// trail), folded to lower case; advances the text.
unsigned NextUnit(const unsigned char*& p) {
  unsigned unit = *p++;
  if (IsDoubleByteLead(static_cast<unsigned char>(unit)) && *p != 0) unit = unit << 8 | *p++;
  if (unit >= 'A' && unit <= 'Z') return unit + ('a' - 'A');
  // Full-width Ａ-Ｚ (0x8260-0x8279) to ａ-ｚ (0x8281-0x829A).
  if (unit >= 0x8260 && unit <= 0x8279) return unit + (0x8281 - 0x8260);
  return unit;
}

}  // namespace

int CompareEntryNames(const char* a, const char* b) {
  auto* p = reinterpret_cast<const unsigned char*>(a);
  auto* q = reinterpret_cast<const unsigned char*>(b);
  while (*p != 0 || *q != 0) {
    unsigned x = *p != 0 ? NextUnit(p) : 0;
    unsigned y = *q != 0 ? NextUnit(q) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
