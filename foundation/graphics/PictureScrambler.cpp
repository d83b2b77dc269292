#include "foundation/graphics/PictureScrambler.h"

#include <cstring>
#include <memory>
#include <new>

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
  const std::uint32_t offset = kind == kRowPass ? scrambler::kRowSeedOffset : scrambler::kColumnSeedOffset;
  return PictureKeyChecksum(key ? key + start : "", length - start) + static_cast<std::uint32_t>(round) + offset;
}

// A plain W x H pixel array, row-major; the passes move pixels between two.
struct Grid {
  std::uint32_t* pixels;
  int width;
  int height;
  std::uint32_t& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One row pass: every row of `from` goes to `to` rotated right by its shift
// (left when scrambling). The shift is the generator's next value plus the
// row's pixel sum, modulo the width; a rotation leaves the sum as it was, so
// both directions draw the same shifts.
void RowPass(const Grid& from, const Grid& to, std::uint32_t seed, bool unscramble) {
  SeedRandom(seed);
  const auto w = static_cast<std::uint32_t>(from.width);
  for (int y = 0; y < from.height; ++y) {
    std::uint32_t sum = 0;
    for (int x = 0; x < from.width; ++x) sum = (sum + from.At(x, y)) % w;
    const std::uint32_t shift = (static_cast<std::uint32_t>(NextRandom()) + sum) % w;
    const std::uint32_t step = unscramble ? shift : w - shift;
    for (std::uint32_t x = 0; x < w; ++x) to.At(static_cast<int>((x + step) % w), y) = from.At(static_cast<int>(x), y);
  }
}

// One column pass: the same down the columns, rotated down (up when scrambling).
void ColumnPass(const Grid& from, const Grid& to, std::uint32_t seed, bool unscramble) {
  SeedRandom(seed);
  const auto h = static_cast<std::uint32_t>(from.height);
  for (int x = 0; x < from.width; ++x) {
    std::uint32_t sum = 0;
    for (int y = 0; y < from.height; ++y) sum = (sum + from.At(x, y)) % h;
    const std::uint32_t shift = (static_cast<std::uint32_t>(NextRandom()) + sum) % h;
    const std::uint32_t step = unscramble ? shift : h - shift;
    for (std::uint32_t y = 0; y < h; ++y) to.At(x, static_cast<int>((y + step) % h)) = from.At(x, static_cast<int>(y));
  }
}

// Runs the four passes through a work array of the picture's size. Pixels are
// moved directly, so a colour key has no effect. Without memory for the work
// array the picture is left as it is.
void RunPasses(CDib& dib, const char* key, bool unscramble) {
  if (dib.IsEmpty()) return;
  const int w = dib.GetWidth();
  const int h = dib.GetHeight();
  std::unique_ptr<std::uint32_t[]> work(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h]);
  if (!work) return;
  const Grid picture{dib.Pixels(), w, h};
  const Grid scratch{work.get(), w, h};
  if (unscramble) {
    for (int round = 1; round >= 0; --round) {
      RowPass(picture, scratch, PassSeed(key, round, kRowPass), true);
      ColumnPass(scratch, picture, PassSeed(key, round, kColumnPass), true);
    }
  } else {
    for (int round = 0; round <= 1; ++round) {
      ColumnPass(picture, scratch, PassSeed(key, round, kColumnPass), false);
      RowPass(scratch, picture, PassSeed(key, round, kRowPass), false);
    }
  }
}

}  // namespace

std::uint32_t PictureKeyChecksum(const char* text, std::size_t length) {
  return scrambler::Checksum(reinterpret_cast<const unsigned char*>(text), length);
}

void ScramblePicture(CDib& dib, const char* key) { RunPasses(dib, key, false); }

void CDib::Unscramble(const char* key) { RunPasses(*this, key, true); }
