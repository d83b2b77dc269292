/*
 * Builds pictures for the tests, reads them back and compares them with stored goldens. A picture
 * filled from a rule can be read out as a plain pixel list or as positions, or handed to the
 * golden check, which either rewrites the golden or compares, saving the picture and a difference
 * image on a mismatch. Bitmap files can also be put together byte by byte.
 */
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace picture_test {

// Goes row by row from y = 0, left to right; a rule that keeps state, such as a number generator,
// gets its calls in that order.
void Fill(CDib& dib, const std::function<std::uint32_t(int x, int y)>& rule) {
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) dib.Row(y)[x] = rule(x, y);
}

void Make(CDib& dib, int w, int h, const std::function<std::uint32_t(int x, int y)>& rule) {
  // A failed assertion leaves only this function, so the calling test goes on with a picture that
  // was not filled.
  ASSERT_TRUE(dib.Create(w, h));
  Fill(dib, rule);
}

std::uint32_t At(const CDib& dib, int x, int y) { return dib.Row(y)[x]; }

std::vector<std::uint32_t> PixelsOf(const CDib& dib) {
  return std::vector<std::uint32_t>(dib.Pixels(), dib.Pixels() + static_cast<std::size_t>(dib.GetWidth()) * dib.GetHeight());
}

std::vector<std::string> SetPixels(const CDib& dib, std::uint32_t background) {
  std::vector<std::string> out;
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x)
      if (At(dib, x, y) != background) out.push_back(std::to_string(x) + "," + std::to_string(y));
  return out;
}

// Low byte first, growing the buffer when needed: 0x01020304 is stored as 04 03 02 01.
void BitmapBytes::Put32(std::size_t at, std::uint32_t v) {
  if (bytes.size() < at + 4) bytes.resize(at + 4);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void BitmapBytes::Put16(std::size_t at, std::uint16_t v) {
  if (bytes.size() < at + 2) bytes.resize(at + 2);
  bytes[at] = static_cast<unsigned char>(v);
  bytes[at + 1] = static_cast<unsigned char>(v >> 8);
}

// The rows are appended exactly as given, so padding them to four bytes and putting them in the
// file's order is up to the caller.
BitmapBytes BuildBitmap(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                        const std::vector<std::vector<unsigned char>>& rows) {
  BitmapBytes b;
  b.bytes.assign(54, 0);
  b.bytes[0] = 'B';
  b.bytes[1] = 'M';
  b.Put32(10, static_cast<std::uint32_t>(54 + 4 * palette.size()));
  b.Put32(14, 40);
  b.Put32(18, static_cast<std::uint32_t>(width));
  b.Put32(22, static_cast<std::uint32_t>(height));
  b.Put16(26, 1);
  b.Put16(28, static_cast<std::uint16_t>(bits));
  for (std::uint32_t entry : palette) {
    b.bytes.push_back(static_cast<unsigned char>(entry));
    b.bytes.push_back(static_cast<unsigned char>(entry >> 8));
    b.bytes.push_back(static_cast<unsigned char>(entry >> 16));
    b.bytes.push_back(0xEE);  // the fourth byte is ignored
  }
  for (const auto& row : rows) b.bytes.insert(b.bytes.end(), row.begin(), row.end());
  b.Put32(2, static_cast<std::uint32_t>(b.bytes.size()));
  return b;
}

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(LUMOX_TEST_DATA_DIR) + "/graphics/" + name + ".bmp";
}

bool UpdatingGoldens() {
  const char* flag = std::getenv("LUMOX_UPDATE_GOLDENS");
  return flag != nullptr && std::string(flag) == "1";
}

}  // namespace

void ExpectMatchesGolden(const CDib& actual, const std::string& name) {
  ASSERT_FALSE(actual.IsEmpty());
  if (UpdatingGoldens()) {
    ASSERT_TRUE(actual.SaveFile(GoldenPath(name).c_str()));
    return;
  }
  CDib golden;
  ASSERT_TRUE(golden.LoadFile(GoldenPath(name).c_str())) << "missing golden " << GoldenPath(name);
  // Sizes are compared first because the loop reads golden at the coordinates of actual; on a size
  // mismatch the message reports 0 differing pixels.
  bool same = golden.HasSize(actual.GetWidth(), actual.GetHeight());
  CDib diff(actual.GetWidth(), actual.GetHeight());
  int differing = 0;
  if (same) {
    for (int y = 0; y < actual.GetHeight(); ++y)
      for (int x = 0; x < actual.GetWidth(); ++x) {
        // Only actual is masked, so its top byte is ignored, while golden has to load with a zero
        // top byte to match.
        const bool match = (At(actual, x, y) & 0xFFFFFF) == At(golden, x, y);
        diff.Row(y)[x] = match ? 0 : 0xFF00FF;
        if (!match) ++differing;
      }
    same = differing == 0;
  }
  if (!same) {
    std::filesystem::create_directories("golden-failures");
    actual.SaveFile(("golden-failures/" + name + "-actual.bmp").c_str());
    diff.SaveFile(("golden-failures/" + name + "-diff.bmp").c_str());
  }
  EXPECT_TRUE(same) << name << ": " << differing << " pixels differ (or the size does); see golden-failures/"
                    << name << "-actual.bmp and -diff.bmp in " << std::filesystem::current_path();
}

}  // namespace picture_test
