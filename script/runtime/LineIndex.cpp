#include "script/runtime/LineIndex.h"

#include <algorithm>
#include <cstring>

#include "foundation/core/Cp932.h"

CLineIndex::CLineIndex(const char* text) : text_(text) {
  if (text == nullptr) return;
  const char* end = text + std::strlen(text);
  // The steps of NextChar, written out: this walks every byte of every file.
  // Eight bytes below 0x80 without a line feed (no lead byte among them)
  // are passed at once.
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  for (const char* p = text; p < end;) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      std::uint64_t feeds = word ^ (kOnes * '\n');  // a zero byte where a line feed is
      if (((word | ((feeds - kOnes) & ~feeds)) & kHighs) == 0) {
        p += 8;
        continue;
      }
    }
    auto c = static_cast<unsigned char>(*p);
    if (c == '\n') feeds_.push_back(static_cast<std::uint32_t>(p - text));
    p += IsLeadByte(c) && p + 1 < end ? 2 : 1;
  }
  feeds_.shrink_to_fit();
}

int CLineIndex::LineOf(const char* position) const {
  if (position == nullptr || feeds_.empty() || position < text_) return 1;
  // Offsets are compared as 64-bit values, so a position beyond any 32-bit
  // offset still counts every line feed.
  auto offset = static_cast<std::uint64_t>(position - text_);
  auto before = std::lower_bound(feeds_.begin(), feeds_.end(), offset,
                                 [](std::uint32_t feed, std::uint64_t at) { return feed < at; });
  return 1 + static_cast<int>(before - feeds_.begin());
}
