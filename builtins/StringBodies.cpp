// String measuring, comparing and formatting.

#include <cstdio>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/ScriptFormat.h"
#include "foundation/core/Format.h"

namespace builtins {

namespace {

// Bytes compare unsigned, up to the first difference or the end of either
// text; the result is -1, 0 or 1.
template <typename Fold>
int CompareTexts(const char* a, const char* b, Fold fold) {
  for (;; ++a, ++b) {
    const int ca = fold(static_cast<unsigned char>(*a));
    const int cb = fold(static_cast<unsigned char>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int NoFold(int c) { return c; }
// Only the ASCII letters fold, byte by byte, whatever the locale.
int FoldAscii(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The value formatted with the checked format into the shared 64 KB
// buffer, cut there; a format that breaks the rule is the result as it is.
template <typename T>
CString FormatValue(const CString& format, FormatValueKind kind, T value) {
  std::optional<std::string> checked = CheckScriptFormat(format.GetText(), kind);
  if (!checked) return format;
  char* buffer = GetFormatBuffer();
  std::snprintf(buffer, kFormatBufferSize, checked->c_str(), value);
  return CString(buffer);
}

}  // namespace

void strlenBody() {
  ReturnInt(ArgString(0).GetLength());
}

void strcmpBody() {
  ReturnInt(CompareTexts(ArgString(0).GetText(), ArgString(1).GetText(), NoFold));
}

void stricmpBody() {
  ReturnInt(CompareTexts(ArgString(0).GetText(), ArgString(1).GetText(), FoldAscii));
}

void FormIntBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Integer, ArgInt(1)));
}

void FormFloatBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Floating, static_cast<double>(ArgFloat(1))));
}

void FormDoubleBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Floating, ArgDouble(1)));
}

}  // namespace builtins
