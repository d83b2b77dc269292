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

int strlenBody() {
  ReturnInt(ArgString(0).GetLength());
  return 0;
}

int strcmpBody() {
  ReturnInt(CompareTexts(ArgString(0).GetText(), ArgString(1).GetText(), NoFold));
  return 0;
}

int stricmpBody() {
  ReturnInt(CompareTexts(ArgString(0).GetText(), ArgString(1).GetText(), FoldAscii));
  return 0;
}

int FormIntBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Integer, ArgInt(1)));
  return 0;
}

int FormFloatBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Floating, static_cast<double>(ArgFloat(1))));
  return 0;
}

int FormDoubleBody() {
  ReturnString(FormatValue(ArgString(0), FormatValueKind::Floating, ArgDouble(1)));
  return 0;
}

}  // namespace builtins
