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
  const std::uint32_t offset = kind == kRowPass ? scrambler::kPictureRowSeedOffset : scrambler::kPictureColumnSeedOffset;
  return PictureKeyChecksum(key ? key + start : "", length - start) + static_cast<std::uint32_t>(round) + offset;
}

// A plain W x H pixel array, row-major; the passes move pixels between two.
struct Grid {
  std::uint32_t* pixels;
  int width;
  int height;
};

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

// One pass: every row (or column) of `from` goes to `to` rotated by its
// shift: right (or down) when unscrambling, left (or up) when scrambling. The
// shift is the generator's next value plus the line's pixel sum, modulo the
// line's length; the sum is taken pixel by pixel, each addition wrapping at
// 32 bits before its remainder, as the stored pictures were made. A rotation
// leaves the sum as it was, so both directions draw the same shifts.
void Pass(const Grid& from, const Grid& to, std::uint32_t seed, PassKind kind, bool unscramble) {
  SeedRandom(seed);
  const bool rows = kind == kRowPass;
  const int lines = rows ? from.height : from.width;
  const auto length = static_cast<std::uint32_t>(rows ? from.width : from.height);
  const Modulo modulo(length);
  // Pixel i of a line lies i strides after the line's first.
  const std::size_t stride = rows ? 1 : static_cast<std::size_t>(from.width);
  for (int line = 0; line < lines; ++line) {
    const std::size_t first = rows ? static_cast<std::size_t>(line) * from.width : static_cast<std::size_t>(line);
    const std::uint32_t* source = from.pixels + first;
    std::uint32_t* target = to.pixels + first;
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < length; ++i) sum = modulo.Of(sum + source[i * stride]);
    const std::uint32_t shift = modulo.Of(static_cast<std::uint32_t>(NextRandom()) + sum);
    const std::uint32_t step = unscramble || shift == 0 ? shift : length - shift;
    std::uint32_t toIndex = step;
    for (std::uint32_t i = 0; i < length; ++i) {
      target[toIndex * stride] = source[i * stride];
      if (++toIndex == length) toIndex = 0;
    }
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
      Pass(picture, scratch, PassSeed(key, round, kRowPass), kRowPass, true);
      Pass(scratch, picture, PassSeed(key, round, kColumnPass), kColumnPass, true);
    }
  } else {
    for (int round = 0; round <= 1; ++round) {
      Pass(picture, scratch, PassSeed(key, round, kColumnPass), kColumnPass, false);
      Pass(scratch, picture, PassSeed(key, round, kRowPass), kRowPass, false);
    }
  }
}

}  // namespace

std::uint32_t PictureKeyChecksum(const char* text, std::size_t length) {
  return scrambler::Checksum(reinterpret_cast<const unsigned char*>(text), length);
}

void ScramblePicture(CDib& dib, const char* key) { RunPasses(dib, key, false); }

void CDib::Unscramble(const char* key) { RunPasses(*this, key, true); }
