#pragma once
// The constants of the project's two scramblers (whole files and pictures)
// and the two key texts. The readers here and the writers in tools/ must use
// exactly these values: a file scrambled with other values does not read.

#include <cstddef>
#include <cstdint>

#include "foundation/core/ScramblerKeys.h"

namespace scrambler {

// The key of scenario data files; also the text that marks the file kind.
inline constexpr char kScenarioFileKey[] = LUMOX_SCENARIO_FILE_KEY;
// The key of map files; also the text that marks the file kind.
inline constexpr char kMapFileKey[] = LUMOX_MAP_FILE_KEY;
static_assert(sizeof kScenarioFileKey - 1 == 22, "the scenario-file key text must have 22 characters");
static_assert(sizeof kMapFileKey - 1 == 20, "the map-file key text must have 20 characters");

// The key block stored in a scrambled file, and the grid it is part of.
inline constexpr int kKeyBlockSize = 256;
inline constexpr int kHeaderSize = 4 + kKeyBlockSize;

// Filler of the key block after the key text, and of the grid after the
// payload, each a rule of the byte's position.
constexpr unsigned char KeyBlockFiller(int position) { return static_cast<unsigned char>(position * 7 + 13); }
constexpr unsigned char GridFiller(int position) { return static_cast<unsigned char>(position * 11 + 5); }

// Where each pass's checksum slice starts in the built key block:
// [round][0 = column pass, 1 = row pass]. The block is built this many bytes
// longer than it is stored, so that every slice has 256 bytes.
inline constexpr int kSliceStart[2][2] = {{0, 3}, {5, 9}};
inline constexpr int kKeyBlockBuildSize = kKeyBlockSize + 9;

// Added to a pass's seed by its kind.
inline constexpr std::uint32_t kColumnSeedOffset = 1013;
inline constexpr std::uint32_t kRowSeedOffset = 2029;

// The checksum: byte i (signed) adds the term chosen by i % 3, and the
// unsigned 32-bit sum is reduced modulo kChecksumModulus after every byte.
inline constexpr std::uint32_t kChecksumModulus = 65521;
constexpr std::uint32_t ChecksumTerm(int i, signed char byte) {
  const std::int32_t b = byte;
  switch (i % 3) {
    case 0: return static_cast<std::uint32_t>(b * b + 3);
    case 1: return static_cast<std::uint32_t>(b * 5 + 17);
    default: return static_cast<std::uint32_t>(b * b * b + b + 1);
  }
}

// The checksum of n bytes from their start.
constexpr std::uint32_t Checksum(const unsigned char* bytes, std::size_t n) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum = (sum + ChecksumTerm(static_cast<int>(i), static_cast<signed char>(bytes[i]))) % kChecksumModulus;
  }
  return sum;
}

// Picture passes take the key from a fixed fraction of its length onwards:
// [round][0 = row pass, 1 = column pass] as numerator / denominator.
struct Fraction {
  int numerator;
  int denominator;
};
inline constexpr Fraction kPictureSliceStart[2][2] = {{{0, 1}, {1, 3}}, {{1, 2}, {2, 3}}};

// Added to a picture pass's seed by its kind. The pictures have offsets of
// their own, apart from the file scrambler's, so that a picture and a file
// scrambled with the same key never draw the same shifts.
inline constexpr std::uint32_t kPictureRowSeedOffset = 3371;
inline constexpr std::uint32_t kPictureColumnSeedOffset = 4751;
static_assert(kPictureRowSeedOffset != kRowSeedOffset && kPictureRowSeedOffset != kColumnSeedOffset &&
                  kPictureColumnSeedOffset != kRowSeedOffset && kPictureColumnSeedOffset != kColumnSeedOffset &&
                  kPictureRowSeedOffset != kPictureColumnSeedOffset,
              "the picture passes have seed offsets of their own");

}  // namespace scrambler

namespace scrambler {

// The mask of text byte i of a script source in the script archive: stored
// byte = text byte ^ mask. One rule of the position alone, for the reader and
// the writer.
constexpr unsigned char ScriptTextMask(std::uint32_t position) {
  return static_cast<unsigned char>((position * 73u + 0xA5u) ^ (position >> 8) ^ (position >> 16));
}

}  // namespace scrambler
