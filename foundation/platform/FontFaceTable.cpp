#include "foundation/platform/FontFaceTable.h"

#include "foundation/core/Cp932.h"

namespace {

struct FaceEntry {
  const char* face;
  const char* family;
};

// The keys are Shift-JIS bytes at run time: sources are compiled to CP932.
constexpr FaceEntry kFaceTable[] = {
    {"ＭＳ ゴシック", "IPAGothic"},   {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},       {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
};

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Character by character, so that the trail byte of a double-byte character
// is never folded as if it were a letter.
bool SameFace(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    const char* nextA = NextChar(a);
    const char* nextB = NextChar(b);
    if (nextA - a != nextB - b) return false;
    if (nextA - a == 1) {
      if (FoldAscii(*a) != FoldAscii(*b)) return false;
    } else if (a[0] != b[0] || a[1] != b[1]) {
      return false;
    }
    a = nextA;
    b = nextB;
  }
  return *a == *b;
}

}  // namespace

const char* LookUpFaceTable(const char* face) {
  if (face == nullptr) return nullptr;
  for (const FaceEntry& entry : kFaceTable)
    if (SameFace(face, entry.face)) return entry.family;
  return nullptr;
}

const char* DefaultJapaneseFamily(int pitchAndFamily) {
  return (pitchAndFamily & 3) == 1 ? "IPAGothic" : "IPAPGothic";
}
