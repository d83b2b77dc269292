/*
 * Checks that a picture scrambled with a key comes back under the same key, and pins how its
 * pixels move. Each pass rotates every row or every column by a pseudo-random draw plus the line's
 * own pixel sum; rotating 24-bit pixels keeps that sum, so the way back finds the same shift. A
 * change made to both directions would still round-trip, so results are also held against plainly
 * written passes and a committed file. Some tests read the shared generator afterwards, since the
 * passes reseed it.
 */
#include "foundation/graphics/PictureScrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "PictureTestSupport.h"
#include "foundation/core/Random.h"
#include "foundation/core/ScramblerConstants.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::Make;
using picture_test::PixelsOf;

// A picture whose pixels are all different, so that any misplaced pixel shows.
std::uint32_t Pattern(int x, int y) {
  return static_cast<std::uint32_t>((x * 0x0B0301 + y * 0x010A07 + (x * y) * 0x1F) & 0xFFFFFF);
}

const std::string kLongKey(300, '\xE5');

TEST(PictureScramblerTest, ScrambleThenUnscrambleGivesThePictureBack) {
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {37, 23}, {640, 480}};
  const char* keys[] = {"", "Adventure", "勇者の冒険", kLongKey.c_str()};
  for (const auto& size : sizes)
    for (const char* key : keys) {
      CDib dib;
      Make(dib, size[0], size[1], Pattern);
      const std::vector<std::uint32_t> plain = PixelsOf(dib);
      ScramblePicture(dib, key);
      // A single pixel cannot move and a line of 7 may happen to turn by 0, so a change is
      // demanded only from 37 x 23 = 851 pixels up.
      if (size[0] * size[1] > 100) {
        EXPECT_NE(PixelsOf(dib), plain) << size[0] << "x" << size[1];
      }
      dib.Unscramble(key);
      EXPECT_EQ(PixelsOf(dib), plain) << size[0] << "x" << size[1] << " key length " << std::string(key).size();
    }
}

// With a width of 1 each row's shift is taken modulo 1 and is 0, so the column passes of both
// rounds act alone and their shifts add up to one rotation.
TEST(PictureScramblerTest, NarrowPicturesMoveOnlyByColumns) {
  CDib dib;
  Make(dib, 1, 23, Pattern);
  const std::vector<std::uint32_t> plain = PixelsOf(dib);
  dib.Unscramble("Adventure");
  std::vector<std::uint32_t> moved = PixelsOf(dib);
  EXPECT_NE(moved, plain);
  // A rotation of the column: the plain order appears in the doubled result.
  moved.insert(moved.end(), moved.begin(), moved.end());
  // Turned by 2, abcd becomes cdab and doubled cdabcdab, where abcd starts at index 2.
  EXPECT_NE(std::search(moved.begin(), moved.end(), plain.begin(), plain.end()), moved.end());
}

TEST(PictureScramblerTest, UniformPictureIsUnchanged) {
  CDib dib;
  Make(dib, 13, 11, [](int, int) { return 0x336699u; });
  const std::vector<std::uint32_t> plain = PixelsOf(dib);
  dib.Unscramble("勇者の冒険");
  EXPECT_EQ(PixelsOf(dib), plain);
}

TEST(PictureScramblerTest, AnotherTitleGivesAnotherArrangementOfTheSamePixels) {
  CDib right, wrong;
  Make(right, 37, 23, Pattern);
  ScramblePicture(right, "勇者の冒険");
  Make(wrong, 37, 23, Pattern);
  ScramblePicture(wrong, "勇者の冒険");
  right.Unscramble("勇者の冒険");
  wrong.Unscramble("勇者の冒険2");
  std::vector<std::uint32_t> a = PixelsOf(right), b = PixelsOf(wrong);
  EXPECT_NE(a, b);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

TEST(PictureScramblerTest, ColourKeyDoesNotStopPixelsMoving) {
  CDib keyed, plain;
  Make(keyed, 9, 7, Pattern);
  Make(plain, 9, 7, Pattern);
  // The key is the colour of the centre pixel, so a copy that skipped key-coloured pixels would
  // lose that pixel and differ from the picture without a key.
  keyed.colorKey = static_cast<int>(Pattern(4, 3));
  keyed.Unscramble("key");
  plain.Unscramble("key");
  EXPECT_EQ(PixelsOf(keyed), PixelsOf(plain));
  EXPECT_EQ(keyed.colorKey, static_cast<int>(Pattern(4, 3)));
}

TEST(PictureScramblerTest, GeneratorIsLeftAsTheLastPassLeftIt) {
  int next[2];
  for (int i = 0; i < 2; ++i) {
    // The seed set beforehand must not matter: each pass seeds from the key, and the last one then
    // makes one draw for each of the 5 columns, so the sixth draw is what gets compared.
    SeedRandom(i == 0 ? 1u : 987654321u);
    CDib dib;
    Make(dib, 5, 4, Pattern);
    dib.Unscramble("Adventure");
    next[i] = NextRandom();
  }
  EXPECT_EQ(next[0], next[1]);
}

// With an empty key a seed is only the round and the pass kind's offset; the
// last pass of unscrambling (round 0, columns) leaves the generator W draws
// after the picture's own column offset, not the file scrambler's.
TEST(PictureScramblerTest, EmptyKeySeedsWithThePicturesOwnOffsets) {
  CDib dib;
  Make(dib, 5, 4, Pattern);
  dib.Unscramble("");
  const int afterUnscramble = NextRandom();
  SeedRandom(scrambler::kPictureColumnSeedOffset);
  for (int i = 0; i < 5; ++i) NextRandom();
  EXPECT_EQ(afterUnscramble, NextRandom());
}

TEST(PictureScramblerTest, KeyChecksumCountsFromTheSliceStart) {
  EXPECT_EQ(PictureKeyChecksum("", 0), 0u);
  // 'a' = 97 at position 0: 97^2 + 3; at position 1: 97 * 5 + 17.
  EXPECT_EQ(PictureKeyChecksum("a", 1), 9412u);
  EXPECT_EQ(PictureKeyChecksum("xa" + 1, 1), 9412u);
  EXPECT_EQ(PictureKeyChecksum("aa", 2), 9412u + 502u);
}

// The passes as plainly written: a division for every remainder. Pixels of
// any 32-bit value, so that the line sums wrap, must land where this puts
// them.
void PlainUnscramble(std::vector<std::uint32_t>& pixels, int width, int height, const std::string& key) {
  std::vector<std::uint32_t> work(pixels.size());
  auto pass = [&](std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to, int round, bool rows) {
    const scrambler::Fraction f = scrambler::kPictureSliceStart[round][rows ? 0 : 1];
    const std::size_t start = key.size() * f.numerator / f.denominator;
    SeedRandom(PictureKeyChecksum(key.c_str() + start, key.size() - start) + static_cast<std::uint32_t>(round) +
               (rows ? scrambler::kPictureRowSeedOffset : scrambler::kPictureColumnSeedOffset));
    const int lines = rows ? height : width;
    const auto length = static_cast<std::uint32_t>(rows ? width : height);
    auto at = [&](std::vector<std::uint32_t>& g, int line, std::uint32_t i) -> std::uint32_t& {
      return rows ? g[static_cast<std::size_t>(line) * width + i] : g[static_cast<std::size_t>(i) * width + line];
    };
    for (int line = 0; line < lines; ++line) {
      std::uint32_t sum = 0;
      // The running sum stays below length, but adding a pixel may wrap at 32 bits, and that wrap
      // is part of the result: with length 3, 2 + 0xFFFFFFFF becomes 1, remainder 1, where the
      // unwrapped sum has remainder 2.
      for (std::uint32_t i = 0; i < length; ++i) sum = (sum + at(from, line, i)) % length;
      // With length 5, a draw of 9 and a sum of 3 the shift is 2, so the pixel at 4 goes to 1.
      const std::uint32_t shift = (static_cast<std::uint32_t>(NextRandom()) + sum) % length;
      for (std::uint32_t i = 0; i < length; ++i) at(to, line, (i + shift) % length) = at(from, line, i);
    }
  };
  // Rounds go down and rows come before columns, the reverse of scrambling; work holds the picture
  // between the two passes, and pixels has it again at the end of each round.
  for (int round = 1; round >= 0; --round) {
    pass(pixels, work, round, true);
    pass(work, pixels, round, false);
  }
}

TEST(PictureScramblerTest, PixelsOfEveryValueMoveAsThePlainPassesMoveThem) {
  // No length above 1 here is a power of two, where a wrapped sum would leave the same remainder
  // and the wrap would go unnoticed.
  const int sizes[][2] = {{1, 1}, {3, 250}, {257, 3}, {640, 480}};
  std::uint32_t state = 12345;
  for (const auto& size : sizes) {
    CDib dib;
    Make(dib, size[0], size[1], [&](int, int) { return state = state * 1664525u + 1013904223u; });
    std::vector<std::uint32_t> expected = PixelsOf(dib);
    PlainUnscramble(expected, size[0], size[1], "勇者の冒険");
    dib.Unscramble("勇者の冒険");
    EXPECT_EQ(PixelsOf(dib), expected) << size[0] << "x" << size[1];
  }
}

// The committed pair pins the constants, the pass order and the generator: a
// 37 x 23 picture drawn below, scrambled with this title by the project's
// scrambler when the goldens were made.
constexpr char kGoldenTitle[] = "ルミナスの迷宮";

TEST(PictureScramblerTest, CommittedScrambledPictureUnscrambles) {
  CDib drawn;
  Make(drawn, 37, 23, Pattern);
  const std::string scrambledPath = std::string(LUMOX_TEST_DATA_DIR) + "/graphics/unscramble-input.bmp";
  const char* update = std::getenv("LUMOX_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    CDib scrambled;
    Make(scrambled, 37, 23, Pattern);
    ScramblePicture(scrambled, kGoldenTitle);
    ASSERT_TRUE(scrambled.SaveFile(scrambledPath.c_str()));
  }
  CDib dib;
  ASSERT_TRUE(dib.LoadFile(scrambledPath.c_str()));
  EXPECT_NE(PixelsOf(dib), PixelsOf(drawn));
  dib.Unscramble(kGoldenTitle);
  // When goldens are being updated this only writes the file, so the comparison with the drawn
  // picture below is what still checks the result.
  picture_test::ExpectMatchesGolden(dib, "unscramble-expected");
  EXPECT_EQ(PixelsOf(dib), PixelsOf(drawn));
}

}  // namespace
