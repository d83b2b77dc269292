#include "foundation/platform/TextConvert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// One iconv conversion; on a byte sequence the source code page does not hold
// it writes the replacement and goes on one byte later.
std::string Convert(const char* to, const char* from, std::string_view text,
                    std::string_view replacement) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a lead byte at the very end): skip one byte.
    out.append(replacement);
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view text) {
  return Convert("UTF-8", "CP932", text, "\xEF\xBF\xBD");
}

std::u32string Cp932ToUtf32(std::string_view text) {
  static const char kReplacement[] = {'\xFD', '\xFF', '\0', '\0'};
  std::string bytes = Convert("UTF-32LE", "CP932", text, std::string_view(kReplacement, 4));
  std::u32string out(bytes.size() / 4, U'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * 4);
  return out;
}

std::string Utf8ToCp932(std::string_view text) { return Convert("CP932", "UTF-8", text, "?"); }
