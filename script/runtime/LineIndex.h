#pragma once
// Turns a position in a source text into a line number for compile messages:
// the offsets of the text's line feeds, in text order.

#include <cstdint>
#include <vector>

class CLineIndex {
 public:
  // Steps the text character by character, so the second byte of a
  // double-byte character is never taken for a line feed.
  explicit CLineIndex(const char* text);
  CLineIndex(const CLineIndex&) = delete;
  CLineIndex& operator=(const CLineIndex&) = delete;

  // 1 + the number of line feeds before the position; a position on a line
  // feed belongs to the line it ends. A null position and an empty index
  // give 1.
  int LineOf(const char* position) const;

 private:
  const char* text_;
  // One block for the whole text rather than an entry per line: an index is
  // built for every file at every launch.
  std::vector<std::uint32_t> feeds_;
};
