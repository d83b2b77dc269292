/*
 * Turns a payload into a scrambled image and back. Scramble lays out the plain image and then runs
 * the passes; Unscramble derives the grid from the image size alone, undoes the passes in reverse
 * order, and only then can check the key block and read the payload size. Both directions rebuild
 * the key block from the key text and take each pass's seed from it, so they must agree on seeds,
 * draw order and signed byte sums.
 */
#include "foundation/core/Scrambler.h"

#include <climits>
#include <cstring>

#include "foundation/core/Random.h"

namespace scrambler {

namespace {

std::int64_t IntegerSquareRoot(std::int64_t n) {
  if (n < 2) return n;
  // Newton's method from above; exact, unlike a floating-point root.
  std::int64_t x = n;
  // This is already the first Newton step from x = n. For n = 10, y runs 5, 3, 3 and the loop ends
  // with 3.
  std::int64_t y = (x + 1) / 2;
  while (y < x) {
    x = y;
    y = (x + n / x) / 2;
  }
  return x;
}

// The mathematical modulo: 0 to m - 1 for any sign of value.
int Modulo(std::int64_t value, int m) {
  std::int64_t r = value % m;
  return static_cast<int>(r < 0 ? r + m : r);
}

enum class Pass { kColumn, kRow };

// Hashes 256 bytes from the pass's own slice of the built block. The furthest slice starts at 9
// and ends at 265, exactly the built size, so a stored block of 256 bytes would be too short here.
std::uint32_t PassSeed(const Image& keyBlock, int round, Pass pass) {
  const int slice = kSliceStart[round][pass == Pass::kColumn ? 0 : 1];
  const std::uint32_t offset = pass == Pass::kColumn ? kColumnSeedOffset : kRowSeedOffset;
  return Checksum(keyBlock.data() + slice, kKeyBlockSize) + static_cast<std::uint32_t>(round) + offset;
}

// One pass from src into dst. Each column (or row) is rotated by an amount
// drawn from the generator and mixed with the sum of the column's own bytes;
// the sum does not change under rotation, so the undo finds the same amount.
void RunPass(const Image& src, Image& dst, GridShape shape, std::uint32_t seed, Pass pass, bool undo) {
  // Each pass reseeds, so it can be undone without replaying the passes before it. Within a pass,
  // lines must be taken in the same order both ways, as each uses one draw.
  SeedRandom(seed);
  const int lines = pass == Pass::kColumn ? shape.columns : shape.rows;
  const int length = pass == Pass::kColumn ? shape.rows : shape.columns;
  // Index of element i of line n.
  auto at = [&](int n, int i) -> std::size_t {
    return pass == Pass::kColumn ? static_cast<std::size_t>(i) * shape.columns + n
                                 : static_cast<std::size_t>(n) * shape.columns + i;
  };
  for (int n = 0; n < lines; ++n) {
    const std::int64_t draw = NextRandom();
    std::int64_t sum = 0;
    for (int i = 0; i < length; ++i) sum += static_cast<signed char>(src[at(n, i)]);
    // With draw 10, sum -3 and length 4, the rotation is -7 modulo 4 = 1: scrambling moves element
    // 0 to place 1, and undoing reads place 1 back into element 0.
    const int rotation = Modulo(-(draw + sum), length);
    for (int i = 0; i < length; ++i) {
      const int moved = (i + rotation) % length;
      if (undo) {
        dst[at(n, i)] = src[at(n, moved)];
      } else {
        dst[at(n, moved)] = src[at(n, i)];
      }
    }
  }
}

}  // namespace

bool GridForPayload(std::int64_t payloadSize, GridShape* shape) {
  if (payloadSize < 0) return false;
  const std::int64_t n = kHeaderSize + payloadSize;
  const std::int64_t columns = IntegerSquareRoot(n);
  // Rounds up so the payload fits: 10 payload bytes make n = 270, 16 columns and 17 rows, 272
  // bytes with 2 of filler.
  const std::int64_t rows = (n + columns - 1) / columns;
  if (rows * columns > INT_MAX) return false;
  shape->rows = static_cast<int>(rows);
  shape->columns = static_cast<int>(columns);
  return true;
}

bool GridForImage(std::int64_t imageSize, GridShape* shape) {
  if (imageSize < kHeaderSize || imageSize > INT_MAX) return false;
  // Finds the same columns as GridForPayload although filler has been added: rounding up gives at
  // most columns + 2 rows, and columns * (columns + 2) is still below (columns + 1) squared. For
  // 272 bytes this is 16 again.
  const std::int64_t columns = IntegerSquareRoot(imageSize);
  const std::int64_t rows = imageSize / columns;
  if (rows * columns != imageSize) return false;
  shape->rows = static_cast<int>(rows);
  shape->columns = static_cast<int>(columns);
  return true;
}

Image BuildKeyBlock(const char* key) {
  Image block(kKeyBlockBuildSize);
  // The length is capped, so a longer key counts only by its first 256 bytes.
  const std::size_t keyLength = key ? strnlen(key, kKeyBlockSize) : 0;
  for (int i = 0; i < kKeyBlockBuildSize; ++i) {
    block[i] = static_cast<std::size_t>(i) < keyLength ? static_cast<unsigned char>(key[i]) : KeyBlockFiller(i);
  }
  return block;
}

bool BuildPlainImage(const unsigned char* payload, int payloadSize, const char* key, Image* image,
                     GridShape* shape) {
  // Also turns away a negative payloadSize before it is used as an unsigned length below.
  if (!GridForPayload(payloadSize, shape)) return false;
  const std::size_t total = static_cast<std::size_t>(shape->rows) * shape->columns;
  image->assign(total, 0);
  const auto size = static_cast<std::uint32_t>(payloadSize);
  // Low byte first, whatever the machine's byte order; Unscramble reads it the same way.
  for (int i = 0; i < 4; ++i) (*image)[i] = static_cast<unsigned char>(size >> (8 * i));
  const Image keyBlock = BuildKeyBlock(key);
  std::memcpy(image->data() + 4, keyBlock.data(), kKeyBlockSize);
  if (payloadSize > 0) std::memcpy(image->data() + kHeaderSize, payload, payloadSize);
  for (std::size_t q = kHeaderSize + static_cast<std::size_t>(payloadSize); q < total; ++q) {
    (*image)[q] = GridFiller(static_cast<int>(q));
  }
  return true;
}

void ScrambleGrid(Image& grid, GridShape shape, const char* key) {
  const Image keyBlock = BuildKeyBlock(key);
  Image other(grid.size());
  // The column pass writes into the second buffer and the row pass writes back, so each round ends
  // with its result in grid.
  for (int round = 0; round < 2; ++round) {
    RunPass(grid, other, shape, PassSeed(keyBlock, round, Pass::kColumn), Pass::kColumn, false);
    RunPass(other, grid, shape, PassSeed(keyBlock, round, Pass::kRow), Pass::kRow, false);
  }
}

void UnscrambleGrid(Image& grid, GridShape shape, const char* key) {
  const Image keyBlock = BuildKeyBlock(key);
  Image other(grid.size());
  // Rounds and the passes within them run backwards, because a row pass moves bytes between
  // columns and changes the sums the column pass used.
  for (int round = 1; round >= 0; --round) {
    RunPass(grid, other, shape, PassSeed(keyBlock, round, Pass::kRow), Pass::kRow, true);
    RunPass(other, grid, shape, PassSeed(keyBlock, round, Pass::kColumn), Pass::kColumn, true);
  }
}

bool Scramble(const unsigned char* payload, int payloadSize, const char* key, Image* scrambled) {
  GridShape shape;
  if (!BuildPlainImage(payload, payloadSize, key, scrambled, &shape)) return false;
  ScrambleGrid(*scrambled, shape, key);
  return true;
}

bool Unscramble(const unsigned char* image, int imageSize, const char* key, Image* payload) {
  GridShape shape;
  if (!GridForImage(imageSize, &shape)) return false;
  Image grid(image, image + imageSize);
  UnscrambleGrid(grid, shape, key);

  const Image keyBlock = BuildKeyBlock(key);
  // The passes have no failure of their own, so this comparison is what detects a different key or
  // kind of file. It comes before the size word is read.
  if (std::memcmp(grid.data() + 4, keyBlock.data(), kKeyBlockSize) != 0) return false;
  std::uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(grid[i]) << (8 * i);
  // Only a crafted image passes the key check with a size beyond its bytes.
  if (size > static_cast<std::uint32_t>(imageSize - kHeaderSize)) return false;
  payload->assign(grid.begin() + kHeaderSize, grid.begin() + kHeaderSize + size);
  return true;
}

}  // namespace scrambler
