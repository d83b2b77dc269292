#pragma once
// Where in the source a node or a statement was written, in four bytes
// rather than a pointer's eight: a compile makes a node or two for every
// source line, and each keeps its position for the messages of the check.
//
// A position in the text of the source file being compiled is kept as its
// offset in that text. Messages give the line of a position in the current
// file, and a file is current again whenever the nodes and statements made
// from it are checked, so the offset always finds its text. Null is kept as
// such, and any other position (a text parsed outside every file, as tests
// and the built-in table do) as the index of an entry of a table of those
// positions, which lives as long as the process.

#include <cstdint>

class CSourcePosition {
 public:
  CSourcePosition(const char* position) : value_(Encode(position)) {}  // NOLINT: stands for the position
  operator const char*() const { return Decode(value_); }              // NOLINT

 private:
  static std::uint32_t Encode(const char* position);
  static const char* Decode(std::uint32_t value);

  // 0: null; 1 to 2^31: the offset in the current file's text, plus 1; from
  // 2^31 on: 2^31 plus the index in the table of other positions.
  std::uint32_t value_;
};
