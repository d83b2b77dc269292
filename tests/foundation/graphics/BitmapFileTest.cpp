#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <random>

#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"
#include "support/TempDir.h"

namespace {

using picture_test::At;
using picture_test::BitmapBytes;
using picture_test::BuildBitmap;
using picture_test::Make;

using Rows = std::vector<std::vector<unsigned char>>;

// A picture of 2 x 2 with known pixels, for the cases that must leave it as it was.
void MakeKept(CDib& dib) {
  Make(dib, 2, 2, [](int x, int y) { return static_cast<std::uint32_t>(0x100 + x + 2 * y); });
}

void ExpectSamePicture(const CDib& a, const CDib& b, const std::string& what) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth()) << what;
  ASSERT_EQ(a.GetHeight(), b.GetHeight()) << what;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) ASSERT_EQ(At(a, x, y), At(b, x, y)) << what << " at " << x << ", " << y;
}

// Decodes the bytes from memory, and also writes them to a file and loads
// that, which reads it in pieces: both must give the same result and the
// same picture, each starting from the same one.
bool Decode(CDib& dib, const BitmapBytes& b, const std::string& what = "") {
  TempDir dir;
  dir.WriteBytes("picture.bmp", b.bytes);
  CDib loaded;
  MakeKept(loaded);
  MakeKept(dib);
  const bool fromFile = loaded.LoadFile(dir.File("picture.bmp").c_str());
  const bool decoded = dib.DecodeBitmap(b.bytes.data(), b.bytes.size());
  EXPECT_EQ(fromFile, decoded) << what;
  ExpectSamePicture(loaded, dib, what);
  return decoded;
}

// 3 x 2 at 24 bits: rows of 9 pixel bytes and 3 padding bytes.
BitmapBytes ThreeByTwo24() {
  return BuildBitmap(3, 2, 24, {},
                     Rows{{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xAA, 0xAA, 0xAA},
                          {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0xBB, 0xBB, 0xBB}});
}

TEST(BitmapFileTest, TwentyFourBitRowsArePaddedAndBottomUp) {
  CDib dib;
  ASSERT_TRUE(Decode(dib, ThreeByTwo24()));
  ASSERT_TRUE(dib.HasSize(3, 2));
  // The first stored row is the bottom row; bytes are blue, green, red.
  EXPECT_EQ(At(dib, 0, 1), 0x030201u);
  EXPECT_EQ(At(dib, 2, 1), 0x090807u);
  EXPECT_EQ(At(dib, 0, 0), 0x131211u);
  EXPECT_EQ(At(dib, 2, 0), 0x191817u);
}

TEST(BitmapFileTest, EightBitIndexesTheTableAtFiftyFour) {
  // 5 pixels wide: rows of 8 bytes.
  const BitmapBytes b = BuildBitmap(5, 1, 8, {0x000000, 0x112233, 0xA0B0C0, 0xFFFFFF},
                                    Rows{{3, 2, 1, 0, 2, 0xCC, 0xCC, 0xCC}});
  CDib dib;
  ASSERT_TRUE(Decode(dib, b));
  ASSERT_TRUE(dib.HasSize(5, 1));
  const std::uint32_t expected[] = {0xFFFFFF, 0xA0B0C0, 0x112233, 0x000000, 0xA0B0C0};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(At(dib, x, 0), expected[x]) << x;
}

TEST(BitmapFileTest, ThirtyTwoBitDropsTheFourthByte) {
  const BitmapBytes b = BuildBitmap(2, 1, 32, {}, Rows{{0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x7F}});
  CDib dib;
  ASSERT_TRUE(Decode(dib, b));
  EXPECT_EQ(At(dib, 0, 0), 0x302010u);
  EXPECT_EQ(At(dib, 1, 0), 0x605040u);
}

TEST(BitmapFileTest, ColourTableCutByTheEndGivesBlack) {
  // Two table entries, then the offset field points the rows at 62; index 5
  // would be at 74, past the end of the 66-byte file.
  BitmapBytes b = BuildBitmap(4, 1, 8, {0x0000FF, 0x00FF00}, Rows{{1, 5, 0, 1}});
  ASSERT_EQ(b.bytes.size(), 66u);
  CDib dib;
  ASSERT_TRUE(Decode(dib, b));
  EXPECT_EQ(At(dib, 0, 0), 0x00FF00u);
  EXPECT_EQ(At(dib, 1, 0), 0u);
  EXPECT_EQ(At(dib, 2, 0), 0x0000FFu);
}

// Every damaged file decodes to false and leaves the picture as it was.
TEST(BitmapFileTest, DamagedFilesFailAndKeepThePicture) {
  struct Case {
    const char* what;
    BitmapBytes file;
  };
  std::vector<Case> cases;
  auto spoil = [](void (*f)(BitmapBytes&)) {
    BitmapBytes b = ThreeByTwo24();
    f(b);
    return b;
  };
  cases.push_back({"4 bits per pixel", spoil([](BitmapBytes& b) { b.Put16(28, 4); })});
  cases.push_back({"16 bits per pixel", spoil([](BitmapBytes& b) { b.Put16(28, 16); })});
  cases.push_back({"negative height", spoil([](BitmapBytes& b) { b.Put32(22, static_cast<std::uint32_t>(-2)); })});
  cases.push_back({"width 0", spoil([](BitmapBytes& b) { b.Put32(18, 0); })});
  cases.push_back({"width -2, height -2", spoil([](BitmapBytes& b) {
                     b.Put32(18, static_cast<std::uint32_t>(-2));
                     b.Put32(22, static_cast<std::uint32_t>(-2));
                   })});
  cases.push_back({"row offset past the end", spoil([](BitmapBytes& b) { b.Put32(10, 5000); })});
  cases.push_back({"row offset near 2^32", spoil([](BitmapBytes& b) { b.Put32(10, 0xFFFFFFF0u); })});
  cases.push_back({"rows cut short", spoil([](BitmapBytes& b) { b.bytes.resize(b.bytes.size() - 4); })});
  cases.push_back({"huge width", spoil([](BitmapBytes& b) { b.Put32(18, 0x7FFFFFFF); })});
  cases.push_back({"huge height", spoil([](BitmapBytes& b) { b.Put32(22, 0x7FFFFFFF); })});
  cases.push_back({"shorter than its header", spoil([](BitmapBytes& b) { b.bytes.resize(29); })});
  cases.push_back({"empty", spoil([](BitmapBytes& b) { b.bytes.clear(); })});
  for (const Case& c : cases) {
    CDib dib;
    EXPECT_FALSE(Decode(dib, c.file, c.what)) << c.what;
    EXPECT_TRUE(dib.HasSize(2, 2)) << c.what;
    EXPECT_EQ(At(dib, 1, 1), 0x103u) << c.what;
  }
}

// Files larger than the reader's pieces: rows split across pieces, a row
// larger than a piece, and the last row's padding missing at the end.
TEST(BitmapFileTest, LargeFilesLoadAsTheyDecode) {
  struct Case {
    const char* what;
    int width, height, bits;
    std::size_t cut;  // bytes taken off the end
  };
  const Case cases[] = {
      {"24 bits, 1000 x 30", 1000, 30, 24, 0},
      {"8 bits, 301 x 300, last padding cut", 301, 300, 8, 3},
      {"32 bits, 200 x 100", 200, 100, 32, 0},
      {"24 bits, a row larger than a piece", 30001, 3, 24, 1},
      {"24 bits, rows cut short", 1000, 30, 24, 4},
  };
  for (const Case& c : cases) {
    const std::size_t rowBytes = (static_cast<std::size_t>(c.width) * (c.bits / 8) + 3) & ~std::size_t{3};
    Rows rows(c.height, std::vector<unsigned char>(rowBytes));
    for (int r = 0; r < c.height; ++r)
      for (std::size_t i = 0; i < rowBytes; ++i) rows[r][i] = static_cast<unsigned char>(i * 7 + r * 13);
    std::vector<std::uint32_t> palette;
    if (c.bits == 8)
      for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(i * 0x010203u);
    BitmapBytes b = BuildBitmap(c.width, c.height, c.bits, palette, rows);
    b.bytes.resize(b.bytes.size() - c.cut);
    CDib dib;
    const bool decoded = Decode(dib, b, c.what);
    EXPECT_EQ(decoded, c.cut < 4) << c.what;
    if (decoded) {
      EXPECT_TRUE(dib.HasSize(c.width, c.height)) << c.what;
    }
  }
}

// Headers of every kind over random bytes, the rows placed over the headers,
// inside the colour table, near the end or far beyond it, sizes that overflow
// or just fit: the file and the bytes in memory give the same result and the
// same picture every time.
TEST(BitmapFileTest, RandomHeadersLoadAsTheyDecode) {
  std::mt19937 random(42);
  int decodedCount = 0;
  for (int i = 0; i < 600; ++i) {
    const int bits = std::array<int, 3>{8, 24, 32}[random() % 3];
    const std::size_t size = 30 + random() % (i % 10 == 0 ? 100000 : 3000);
    BitmapBytes b;
    b.bytes.resize(size);
    for (unsigned char& byte : b.bytes) byte = static_cast<unsigned char>(random());
    b.Put16(28, static_cast<std::uint16_t>(bits));
    std::uint32_t offset = 1078;
    switch (random() % 5) {
      case 0: offset = random() % 64; break;
      case 1: offset = 54 + random() % 1100; break;
      case 2: offset = static_cast<std::uint32_t>(size - random() % 64); break;
      case 3: offset = static_cast<std::uint32_t>(random()); break;
      default: break;
    }
    b.Put32(10, offset);
    std::int64_t width = 1 + random() % 700;
    if (random() % 7 == 0) width = static_cast<std::int32_t>(random());
    const std::int64_t rowBytes = (width * (bits / 8) + 3) & ~std::int64_t{3};
    const std::int64_t room = size > offset ? static_cast<std::int64_t>(size - offset) : 1;
    std::int64_t height = rowBytes > 0 ? std::max<std::int64_t>(1, room / rowBytes + random() % 3 - 1) : 1;
    if (random() % 7 == 0) height = static_cast<std::int32_t>(random());
    b.Put32(18, static_cast<std::uint32_t>(width));
    b.Put32(22, static_cast<std::uint32_t>(height));
    CDib dib;
    if (Decode(dib, b, "case " + std::to_string(i))) ++decodedCount;
  }
  // Enough of them are pictures for the pixels to be compared too.
  EXPECT_GT(decodedCount, 50);
}

TEST(BitmapFileTest, LastRowMayLackItsPadding) {
  BitmapBytes b = ThreeByTwo24();
  b.bytes.resize(b.bytes.size() - 3);
  CDib dib;
  ASSERT_TRUE(Decode(dib, b));
  EXPECT_EQ(At(dib, 2, 0), 0x191817u);
}

TEST(BitmapFileTest, SavingOnePixelWritesFiftyEightBytes) {
  TempDir dir;
  CDib dib;
  dib.Row(0)[0] = 0xFF123456;  // the top byte is not stored
  ASSERT_TRUE(dib.SaveFile(dir.File("one.bmp").c_str()));
  const std::vector<unsigned char> bytes = dir.ReadBytes("one.bmp");
  ASSERT_EQ(bytes.size(), 58u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[2] | (bytes[3] << 8) | (bytes[4] << 16) | (bytes[5] << 24), 58);
  EXPECT_EQ(bytes[10], 54);
  EXPECT_EQ(bytes[14], 40);
  EXPECT_EQ(bytes[26], 1);
  EXPECT_EQ(bytes[28], 24);
  EXPECT_EQ(bytes[54], 0x56);
  EXPECT_EQ(bytes[55], 0x34);
  EXPECT_EQ(bytes[56], 0x12);
  EXPECT_EQ(bytes[57], 0);
}

TEST(BitmapFileTest, SavedPicturesLoadBackWithTopBytesZero) {
  TempDir dir;
  for (int w : {1, 2, 3, 4, 5, 13}) {
    CDib dib;
    Make(dib, w, 3, [](int x, int y) { return 0xAB000000u | static_cast<std::uint32_t>(x * 0x10305 + y * 0x50301); });
    const std::string path = dir.File(std::to_string(w) + "-wide.bmp");
    ASSERT_TRUE(dib.SaveFile(path.c_str()));
    CDib back;
    ASSERT_TRUE(back.LoadFile(path.c_str()));
    ASSERT_TRUE(back.HasSize(w, 3));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(At(back, x, y), At(dib, x, y) & 0xFFFFFF);
  }
}

TEST(BitmapFileTest, NullPathsAndEmptyPicturesAreRefused) {
  TempDir dir;
  CDib dib;
  EXPECT_FALSE(dib.SaveFile(nullptr));
  EXPECT_FALSE(dib.LoadFile(nullptr));
  EXPECT_FALSE(dib.LoadFile(dir.File("missing.bmp").c_str()));
  // Refused without waiting for a writer, and without reading a folder.
  ASSERT_EQ(mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(dib.LoadFile(dir.File("pipe.bmp").c_str()));
  EXPECT_FALSE(dib.LoadFile(dir.File("").c_str()));
  CDib empty(0, 0);
  EXPECT_FALSE(empty.SaveFile(dir.File("empty.bmp").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir.File("empty.bmp")));
}

}  // namespace
