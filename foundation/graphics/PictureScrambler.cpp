#include "foundation/graphics/PictureScrambler.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "foundation/core/Random.h"
#include "foundation/core/ScramblerConstants.h"
#include "foundation/graphics/Dib.h"

namespace {

enum PassKind { kRowPass = 0, kColumnPass = 1 };

// A pass's seed: the checksum of the key from a fixed fraction of its length
// on, the round and the pass kind's offset.
std::uint32_t PassSeed(const char* key, int round, PassKind kind) {
  const std::size_t length = key ? std::strlen(key) : 0;
  const scrambler::Fraction f = scrambler::kPictureSliceStart[round][kind];
  const std::size_t start = length * f.numerator / f.denominator;
  const std::uint32_t offset = kind == kRowPass ? scrambler::kPictureRowSeedOffset : scrambler::kPictureColumnSeedOffset;
  return PictureKeyChecksum(key ? key + start : "", length - start) + static_cast<std::uint32_t>(round) + offset;
}

// Remainders by one divisor without a division each (Lemire's "fastmod" for
// 32-bit operands, exact for every dividend and divisor): a pass takes two
// remainders per pixel, and a division per pixel was most of its time.
class Modulo {
 public:
  explicit Modulo(std::uint32_t divisor) : divisor_(divisor), magic_(~std::uint64_t{0} / divisor + 1) {}
  std::uint32_t Of(std::uint32_t dividend) const {
    const std::uint64_t fraction = magic_ * dividend;
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * divisor_) >> 64);
  }

 private:
  std::uint64_t divisor_;
  std::uint64_t magic_;
};

// Columns are moved in strips this wide (one cache line of pixels): a strip
// is read and written row by row, where a column at a time would touch a
// new cache line for every pixel.
constexpr int kStripWidth = 16;

// A line's sum, each addition wrapping at 32 bits before its remainder,
// equals the plain sum's remainder as long as no addition can wrap: when no
// pixel exceeds 2^32 - length (a running remainder is below length). Pixels
// read from files have 24 bits, so a line takes the plain sum, which the
// compiler can add several pixels at a time, and one remainder.
bool SumCannotWrap(std::uint32_t highBits, std::uint32_t length) {
  return highBits <= ~std::uint32_t{0} - length + 1;
}

// A line's rotation: right (down) by its shift when unscrambling, left (up)
// when scrambling, as a rightward step.
std::uint32_t Step(std::uint32_t shift, std::uint32_t length, bool unscramble) {
  return unscramble || shift == 0 ? shift : length - shift;
}

// The passes move the pixels of the picture in place: each line (or strip of
// columns) is read whole into a small buffer before it is written back
// rotated, so no picture-sized work array is needed. For every line the
// shift is the generator's next value plus the line's pixel sum, modulo the
// line's length; the sum is taken pixel by pixel, each addition wrapping at
// 32 bits before its remainder, as the stored pictures were made, and the
// lines draw from the generator in order, first to last. A rotation leaves
// the sum as it was, so both directions draw the same shifts.
void RowPass(CDib& dib, std::uint32_t* buffer, std::uint32_t& random, std::uint32_t seed, bool unscramble) {
  random = seed;
  const auto length = static_cast<std::uint32_t>(dib.GetWidth());
  const Modulo modulo(length);
  for (int y = 0; y < dib.GetHeight(); ++y) {
    std::uint32_t* row = dib.Row(y);
    std::uint64_t total = 0;
    std::uint32_t highBits = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
      total += row[i];
      highBits |= row[i];
    }
    std::uint32_t sum = static_cast<std::uint32_t>(total % length);
    if (!SumCannotWrap(highBits, length)) {
      sum = 0;
      for (std::uint32_t i = 0; i < length; ++i) sum = modulo.Of(sum + row[i]);
    }
    const std::uint32_t shift = modulo.Of(static_cast<std::uint32_t>(NextRandomOf(random)) + sum);
    const std::uint32_t step = Step(shift, length, unscramble);
    if (step == 0) continue;
    std::memcpy(buffer, row, length * sizeof *row);
    std::memcpy(row + step, buffer, (length - step) * sizeof *row);
    std::memcpy(row, buffer + (length - step), step * sizeof *row);
  }
}

void ColumnPass(CDib& dib, std::uint32_t* buffer, std::uint32_t& random, std::uint32_t seed, bool unscramble) {
  random = seed;
  const int width = dib.GetWidth();
  const auto length = static_cast<std::uint32_t>(dib.GetHeight());
  const Modulo modulo(length);
  for (int left = 0; left < width; left += kStripWidth) {
    const int columns = std::min(kStripWidth, width - left);
    std::uint64_t totals[kStripWidth] = {};
    std::uint32_t highBits = 0;
    for (std::uint32_t y = 0; y < length; ++y) {
      const std::uint32_t* row = dib.Row(static_cast<int>(y)) + left;
      for (int c = 0; c < columns; ++c) {
        totals[c] += row[c];
        highBits |= row[c];
      }
    }
    std::uint32_t sums[kStripWidth] = {};
    if (SumCannotWrap(highBits, length)) {
      for (int c = 0; c < columns; ++c) sums[c] = static_cast<std::uint32_t>(totals[c] % length);
    } else {
      for (std::uint32_t y = 0; y < length; ++y) {
        const std::uint32_t* row = dib.Row(static_cast<int>(y)) + left;
        for (int c = 0; c < columns; ++c) sums[c] = modulo.Of(sums[c] + row[c]);
      }
    }
    // Where each column's first pixel of the result comes from.
    std::uint32_t from[kStripWidth];
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t shift = modulo.Of(static_cast<std::uint32_t>(NextRandomOf(random)) + sums[c]);
      const std::uint32_t step = Step(shift, length, unscramble);
      from[c] = step == 0 ? 0 : length - step;
    }
    for (std::uint32_t y = 0; y < length; ++y) {
      std::memcpy(buffer + static_cast<std::size_t>(y) * columns, dib.Row(static_cast<int>(y)) + left,
                  columns * sizeof *buffer);
    }
    for (std::uint32_t y = 0; y < length; ++y) {
      std::uint32_t* row = dib.Row(static_cast<int>(y)) + left;
      for (int c = 0; c < columns; ++c) {
        row[c] = buffer[static_cast<std::size_t>(from[c]) * columns + c];
        if (++from[c] == length) from[c] = 0;
      }
    }
  }
}

// Runs the four passes on a generator state of its own; returns where the
// shared generator is to be left (each pass reseeds it, so that is the last
// pass's state), or nothing when it did not run. Pixels are moved directly,
// so a colour key has no effect. Without memory for the line buffer the
// picture is left as it is.
std::optional<std::uint32_t> RunPasses(CDib& dib, const char* key, bool unscramble) {
  if (dib.IsEmpty()) return std::nullopt;
  const std::size_t w = static_cast<std::size_t>(dib.GetWidth());
  const std::size_t h = static_cast<std::size_t>(dib.GetHeight());
  const std::size_t size = std::max(w, h * static_cast<std::size_t>(std::min<std::size_t>(kStripWidth, w)));
  std::unique_ptr<std::uint32_t[]> buffer(new (std::nothrow) std::uint32_t[size]);
  if (!buffer) return std::nullopt;
  std::uint32_t random = 0;
  if (unscramble) {
    for (int round = 1; round >= 0; --round) {
      RowPass(dib, buffer.get(), random, PassSeed(key, round, kRowPass), true);
      ColumnPass(dib, buffer.get(), random, PassSeed(key, round, kColumnPass), true);
    }
  } else {
    for (int round = 0; round <= 1; ++round) {
      ColumnPass(dib, buffer.get(), random, PassSeed(key, round, kColumnPass), false);
      RowPass(dib, buffer.get(), random, PassSeed(key, round, kRowPass), false);
    }
  }
  return random;
}

// The shared generator ends where the passes left theirs, as if they had
// drawn from it: the game's later draws (the title's shimmer) follow on.
void LeaveSharedGenerator(std::optional<std::uint32_t> state) {
  if (state) SeedRandom(*state);
}

}  // namespace

std::uint32_t PictureKeyChecksum(const char* text, std::size_t length) {
  return scrambler::Checksum(reinterpret_cast<const unsigned char*>(text), length);
}

void ScramblePicture(CDib& dib, const char* key) { LeaveSharedGenerator(RunPasses(dib, key, false)); }

std::optional<std::uint32_t> UnscramblePictureAside(CDib& dib, const char* key) { return RunPasses(dib, key, true); }

void CDib::Unscramble(const char* key) { LeaveSharedGenerator(RunPasses(*this, key, true)); }
