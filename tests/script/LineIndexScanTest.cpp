// The line index passes runs of plain bytes several at a time: it must find
// the same line feeds as a walk character by character, wherever feeds and
// double-byte characters fall against those runs.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/core/Cp932.h"
#include "script/runtime/LineIndex.h"

namespace {

int LineByWalk(const char* text, const char* position) {
  int line = 1;
  for (const char* p = text; *p != '\0' && p < position; p = NextChar(p)) {
    if (*p == '\n') ++line;
  }
  return line;
}

TEST(LineIndexScanTest, AgreesWithAWalkOverRandomTexts) {
  std::mt19937 random(20261217);
  // Plain letters, line feeds, lead bytes (0x81, 0x95, 0xE0, 0xFC), trail
  // bytes and the byte after 0x7F, so feeds also follow lead bytes.
  const char alphabet[] = {'a', 'b', ' ', '\n', '\n', '\x81', '\x95', '\xE0', '\xFC', '\x40', '\x80', '\x0A'};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::size_t length = random() % 80;
    for (std::size_t i = 0; i < length; ++i) {
      // Long plain runs now and then, so whole words are skipped.
      if (random() % 10 == 0) text.append(random() % 20, 'x');
      text += alphabet[random() % sizeof alphabet];
    }
    CLineIndex index(text.c_str());
    for (std::size_t at = 0; at <= text.size(); ++at) {
      ASSERT_EQ(index.LineOf(text.c_str() + at), LineByWalk(text.c_str(), text.c_str() + at))
          << "round " << round << " offset " << at;
    }
  }
}

}  // namespace
