/*
 * Scrambles payloads into files and reads them back, checking size, content, key handling and the
 * state of the shared random generator. A payload goes through SaveScrambled into the bytes of a
 * file, and those bytes, whole or spoiled, are opened again and unscrambled. Two tests build the
 * plain image themselves, one to compare its bytes with the file and one to spoil it before
 * scrambling. The generator is global and unscrambling reseeds it, so tests that draw from it must
 * mind the order of their calls.
 */
#include "foundation/core/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "StreamBytes.h"
#include "foundation/core/CString.h"
#include "foundation/core/Random.h"

namespace {

using scrambler::GridShape;
using scrambler::Image;

constexpr const char* kKey = "scenario title";

// The grid worked out apart from the scrambler, so that a scrambler wrong in
// both directions at once still fails.
std::int64_t ExpectedFileSize(std::int64_t payloadSize) {
  // The image is 260 bytes in front of the payload, then the payload, then filler up to a full
  // grid.
  const std::int64_t n = 260 + payloadSize;
  // The root of a double may land one off the whole root, so the two loops move s until s * s <= n
  // < (s + 1) * (s + 1).
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  // Rounded up, so the grid holds all n bytes. A payload of 13 gives n = 273, s = 16 and r = 18, a
  // file of 288 bytes, while 12 still fits exactly into 17 * 16 = 272.
  const std::int64_t r = (n + s - 1) / s;
  return r * s;
}

// The same n and seed give the same bytes, so a failing case can be repeated, and the program's
// own generator is not touched.
Bytes RandomBytes(std::size_t n, unsigned seed) {
  Bytes bytes(n);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    // Taken from the high bits, since the low bits of such a generator repeat after a few steps.
    b = static_cast<unsigned char>(x >> 23);
  }
  return bytes;
}

class ScramblerTest : public ::testing::Test {
 protected:
  // What SaveScrambled makes of the payload, as the bytes of the file.
  Bytes ScrambledFile(const Bytes& payload, const char* key) {
    return SavedBytes(dir, [&](CFileStream& s) {
      // An empty payload skips Write, and SaveScrambled then works on a stream with nothing in it.
      return (payload.empty() || s.Write(payload.data(), static_cast<int>(payload.size()))) && s.SaveScrambled(key);
    });
  }
  // Opens the bytes and unscrambles them with key.
  bool UnscrambleInto(const Bytes& file, const char* key, CFileStream& stream) {
    OpenOver(dir, file, stream);
    return stream.Unscramble(key);
  }
  // Reads from the current position to the end. After a successful Unscramble that is the payload
  // alone, without header or filler.
  static Bytes Rest(CFileStream& stream) {
    Bytes bytes(static_cast<std::size_t>(stream.GetRemaining()));
    if (!bytes.empty()) {
      EXPECT_TRUE(stream.Read(bytes.data(), static_cast<int>(bytes.size())));
    }
    return bytes;
  }
  TempDir dir;
};

TEST_F(ScramblerTest, EmptyPayloadMakesTheSmallestGrid) {
  const Bytes file = ScrambledFile({}, kKey);
  EXPECT_EQ(file.size(), 272u);  // 17 rows of 16, 12 filler bytes
  GridShape shape;
  ASSERT_TRUE(scrambler::GridForPayload(0, &shape));
  EXPECT_EQ(shape.rows, 17);
  EXPECT_EQ(shape.columns, 16);

  CFileStream stream;
  ASSERT_TRUE(UnscrambleInto(file, kKey, stream));
  EXPECT_EQ(stream.GetSize(), 0);
  char byte;
  EXPECT_TRUE(stream.Read(&byte, 0));
  EXPECT_FALSE(stream.Read(&byte, 1));
}

TEST_F(ScramblerTest, ExactSquareHasNoFiller) {
  // 260 + 764 = 1024 = 32 * 32.
  EXPECT_EQ(ScrambledFile(RandomBytes(764, 1), kKey).size(), 1024u);
}

TEST_F(ScramblerTest, GridsBeyondASigned32BitSizeAreRefused) {
  GridShape shape;
  EXPECT_TRUE(scrambler::GridForPayload(1 << 30, &shape));
  EXPECT_EQ(static_cast<std::int64_t>(shape.rows) * shape.columns, ExpectedFileSize(1 << 30));
  // With the 260 bytes in front this is 60 more than INT32_MAX, even before rounding up to a grid.
  EXPECT_FALSE(scrambler::GridForPayload(std::int64_t{INT32_MAX} - 200, &shape));
  EXPECT_FALSE(scrambler::GridForPayload(-1, &shape));
}

TEST_F(ScramblerTest, PayloadsRoundTripAndAreOnlyRearranged) {
  // 11, 12 and 13 lie around the 272-byte grid, 764 and 765 around the 1024-byte one, where one
  // more byte adds a row.
  std::vector<std::size_t> sizes = {0, 1, 11, 12, 13, 100, 764, 765, 4093, 65536, 1048576};
  SeedRandom(4321);
  // Drawn before the loop, because unscrambling reseeds this generator and would change the sizes
  // that follow.
  for (int i = 0; i < 5; ++i) sizes.push_back(static_cast<std::size_t>(RandInt(20000)));
  for (std::size_t size : sizes) {
    const Bytes payload = RandomBytes(size, static_cast<unsigned>(size));
    const Bytes file = ScrambledFile(payload, kKey);
    EXPECT_EQ(static_cast<std::int64_t>(file.size()), ExpectedFileSize(static_cast<std::int64_t>(size)))
        << "payload " << size;

    CFileStream stream;
    ASSERT_TRUE(UnscrambleInto(file, kKey, stream)) << "payload " << size;
    EXPECT_TRUE(Rest(stream) == payload) << "payload " << size;

    // Scrambling is a permutation of the plain image.
    Image plain;
    GridShape shape;
    ASSERT_TRUE(scrambler::BuildPlainImage(payload.data(), static_cast<int>(size), kKey, &plain, &shape));
    EXPECT_FALSE(file == plain) << "payload " << size << " left in place";
    // Equal after sorting means that both hold the same bytes, each as many times, whatever their
    // places.
    Bytes sortedFile = file;
    std::sort(sortedFile.begin(), sortedFile.end());
    std::sort(plain.begin(), plain.end());
    EXPECT_TRUE(sortedFile == plain) << "payload " << size;
  }
}

TEST_F(ScramblerTest, OnlyTheFirst256KeyBytesCount) {
  std::string longKey(300, 'k');
  for (std::size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<char>('a' + i % 26);
  const std::string cutKey = longKey.substr(0, 256);
  const Bytes payload = RandomBytes(500, 7);

  // Tried both ways round: the long key writes and the cut one reads, then the reverse. The keys
  // differ only in the 44 bytes behind the first 256.
  CFileStream a;
  ASSERT_TRUE(UnscrambleInto(ScrambledFile(payload, longKey.c_str()), cutKey.c_str(), a));
  EXPECT_EQ(Rest(a), payload);
  CFileStream b;
  ASSERT_TRUE(UnscrambleInto(ScrambledFile(payload, cutKey.c_str()), longKey.c_str(), b));
  EXPECT_EQ(Rest(b), payload);
}

TEST_F(ScramblerTest, WrongKeyFailsAndEmptiesTheStream) {
  struct Case {
    const char* writtenWith;
    const char* readWith;
  };
  // Near misses in one letter and in case, the two built-in keys swapped, and no key at all. The
  // files are otherwise whole, so only the key can make them fail.
  const Case cases[] = {
      {"scenario title", "scenario titlf"},
      {"scenario title", "Scenario title"},
      {scrambler::kScenarioFileKey, scrambler::kMapFileKey},
      {scrambler::kMapFileKey, scrambler::kScenarioFileKey},
      {"scenario title", ""},
      {"scenario title", nullptr},
  };
  for (const Case& c : cases) {
    CFileStream stream;
    EXPECT_FALSE(UnscrambleInto(ScrambledFile(RandomBytes(300, 3), c.writtenWith), c.readWith, stream))
        << c.writtenWith << " read with " << (c.readWith ? c.readWith : "(null)");
    // A failed Unscramble must leave nothing to read, not the scrambled bytes and not
    // half-restored ones.
    EXPECT_EQ(stream.GetSize(), 0);
    char byte[4];
    EXPECT_FALSE(stream.Read(byte, 1));
    EXPECT_FALSE(stream.Read(byte, 4));
  }
}

TEST_F(ScramblerTest, SizesThatAreNoGridFailBeforeAnyPass) {
  // 300 is not a whole grid either: 17 columns do not divide it.
  for (std::size_t size : {0, 1, 259, 261, 273, 300, 1025}) {
    // The number that follows seed 99 is noted and the seed set again. If a pass had reseeded the
    // generator before the size was refused, the next number would differ.
    SeedRandom(99);
    const int expected = NextRandom();
    SeedRandom(99);
    CFileStream stream;
    EXPECT_FALSE(UnscrambleInto(RandomBytes(size, 5), kKey, stream)) << "image " << size;
    EXPECT_EQ(NextRandom(), expected) << "the generator was reseeded for image " << size;
    EXPECT_EQ(stream.GetSize(), 0);
  }
}

TEST_F(ScramblerTest, StoredSizeBeyondTheImageFails) {
  // A crafted image: right key block and grid, but a size word larger than
  // the bytes behind the header.
  const Bytes payload = RandomBytes(40, 9);
  // 41 only marks the case of one byte too many. Payload 40 makes an image of 18 * 17 = 306 bytes
  // with room for 46, so a stored 41 would still fit, and 47 is written instead. The other two are
  // negative when taken as signed words.
  for (std::uint32_t stored : {41u, 0xFFFFFFFFu, 0x80000000u}) {
    Image image;
    GridShape shape;
    ASSERT_TRUE(scrambler::BuildPlainImage(payload.data(), 40, kKey, &image, &shape));
    const std::uint32_t room = static_cast<std::uint32_t>(image.size()) - 260;
    const std::uint32_t size = stored == 41u ? room + 1 : stored;
    // The size is the first word of the image, low byte first. It is changed before scrambling, so
    // that the key and the grid still match on reading.
    for (int i = 0; i < 4; ++i) image[i] = static_cast<unsigned char>(size >> (8 * i));
    scrambler::ScrambleGrid(image, shape, kKey);
    CFileStream stream;
    EXPECT_FALSE(UnscrambleInto(image, kKey, stream)) << "size word " << size;
    EXPECT_EQ(stream.GetSize(), 0);
  }
}

TEST_F(ScramblerTest, GeneratorIsLeftAsTheLastPassLeftIt) {
  const Bytes file = ScrambledFile(RandomBytes(123, 4), kKey);
  int after[2];
  const std::uint32_t seeds[2] = {1, 12345};
  // Two different seeds go in and the same number must come out, so the state left behind depends
  // on the file and key and not on what the caller had seeded.
  for (int i = 0; i < 2; ++i) {
    SeedRandom(seeds[i]);
    CFileStream stream;
    ASSERT_TRUE(UnscrambleInto(file, kKey, stream));
    after[i] = NextRandom();
  }
  EXPECT_EQ(after[0], after[1]);
}

// The golden file pins the scrambler's constants, its pass order and the
// generator in one check. It was made by SaveScrambled of the payload below
// with the key below when the format was fixed (run the tests with
// LUMOX_WRITE_GOLDEN=1 to write it again). A change of it is a change of
// the file format of every scenario, map, archive and save file.
TEST_F(ScramblerTest, GoldenFileIsReproducedExactly) {
  const char* const kGoldenKey = "golden fixture key";
  const Bytes payload = SavedBytes(dir, [](CFileStream& s) {
    CString title("The Golden Title");
    bool ok = title.Save(s) && s.WriteInt(201);
    for (unsigned char b = 0; b < 16; ++b) ok = ok && s.Write(&b, 1);
    return ok;
  });
  // 41 bytes: 21 for the title of 16 characters, 4 for the number and 16 single bytes.
  ASSERT_EQ(payload.size(), 4u + 17u + 4u + 16u);
  const Bytes file = ScrambledFile(payload, kGoldenKey);
  const std::string goldenPath = std::string(LUMOX_TEST_DATA_DIR) + "/scrambler/golden.bin";
  if (std::getenv("LUMOX_WRITE_GOLDEN")) {
    // The unnamed stream closes at the end of this statement, so the read below sees the whole
    // file. In such a run the comparison reads back what was just written and says nothing about a
    // change of format.
    std::ofstream(goldenPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  std::ifstream in(goldenPath, std::ios::binary);
  ASSERT_TRUE(in) << goldenPath;
  const Bytes golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(file == golden) << "the scrambled format changed";

  CFileStream stream;
  // Reads the stored file, not the new one, so that files written earlier are shown to load still.
  ASSERT_TRUE(UnscrambleInto(golden, kGoldenKey, stream));
  EXPECT_EQ(Rest(stream), payload);
}

}  // namespace
