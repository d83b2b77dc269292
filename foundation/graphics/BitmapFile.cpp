// Reading and writing Windows bitmap files. The reader trusts nothing in the
// file: every field it reads and every row byte it takes is checked to lie in
// the file first, because bitmaps come from scenario folders and scripts.

#include <cstring>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/graphics/Dib.h"

namespace {

constexpr std::size_t kInfoEnd = 54;  // the file header and a 40-byte information header
constexpr std::size_t kColourTable = kInfoEnd;

std::uint32_t ReadU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t Bgr(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// Whether every row from the offset on lies in the file; the last row's
// padding may be missing. Computed without overflow for any header values.
bool RowsFit(std::size_t size, std::uint64_t offset, std::uint64_t rowBytes, std::uint64_t pixelBytes,
             std::uint64_t rows) {
  if (offset > size || pixelBytes > size - offset) return false;
  const std::uint64_t room = size - offset - pixelBytes;  // bytes left for the rows before the last
  return rows - 1 <= room / rowBytes;
}

}  // namespace

bool CDib::LoadFile(const char* path) {
  if (path == nullptr) return false;
  CFileStream file;
  if (!file.Open(path, false)) return false;
  // Decoded where the stream read it: a copy would be another picture's
  // worth of memory to touch at every load.
  return DecodeBitmap(file.GetImage(), static_cast<std::size_t>(file.GetSize()));
}

bool CDib::DecodeBitmap(const void* data, std::size_t size) {
  const auto* image = static_cast<const unsigned char*>(data);
  if (image == nullptr || size < 30) return false;
  const std::uint32_t offset = ReadU32(image + 10);
  const auto width = static_cast<std::int32_t>(ReadU32(image + 18));
  const auto height = static_cast<std::int32_t>(ReadU32(image + 22));
  const int bits = image[28] | (image[29] << 8);
  if (bits != 8 && bits != 24 && bits != 32) return false;
  // Each on its own: a product lets -2 x -2 through and can overflow. A
  // negative height is a top-down file, which is not read.
  if (width < 1 || height < 1) return false;
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * (bits / 8);
  const std::uint64_t rowBytes = (pixelBytes + 3) & ~std::uint64_t{3};
  if (!RowsFit(size, offset, rowBytes, pixelBytes, static_cast<std::uint64_t>(height))) return false;
  if (!Allocate(width, height)) return false;

  // Every pixel of every row is written below.
  for (int r = 0; r < height; ++r) {
    const unsigned char* src = image + offset + rowBytes * r;
    std::uint32_t* dst = Row(height - 1 - r);  // stored bottom-up
    switch (bits) {
      case 8:
        for (int x = 0; x < width; ++x) {
          const std::size_t entry = kColourTable + 4 * static_cast<std::size_t>(src[x]);
          // An entry cut by the end of the file reads as black.
          dst[x] = entry + 3 <= size ? Bgr(image + entry) : 0;
        }
        break;
      case 24:
        for (int x = 0; x < width; ++x) dst[x] = Bgr(src + 3 * x);
        break;
      default:
        for (int x = 0; x < width; ++x) dst[x] = Bgr(src + 4 * x);
        break;
    }
  }
  return true;
}

bool CDib::SaveFile(const char* path) const {
  if (path == nullptr || IsEmpty()) return false;
  // Create keeps the pixels below 2^31 bytes, so every size here fits.
  const std::size_t rowBytes = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
  const std::size_t fileSize = kInfoEnd + rowBytes * height_;
  std::vector<unsigned char> file(fileSize, 0);
  unsigned char* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  WriteU32(h + 2, static_cast<std::uint32_t>(fileSize));
  WriteU32(h + 10, kInfoEnd);
  WriteU32(h + 14, 40);
  WriteU32(h + 18, static_cast<std::uint32_t>(width_));
  WriteU32(h + 22, static_cast<std::uint32_t>(height_));
  h[26] = 1;
  h[28] = 24;
  for (int r = 0; r < height_; ++r) {
    unsigned char* dst = h + kInfoEnd + rowBytes * r;
    const std::uint32_t* src = Row(height_ - 1 - r);
    for (int x = 0; x < width_; ++x) {
      dst[3 * x] = static_cast<unsigned char>(src[x]);
      dst[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8);
      dst[3 * x + 2] = static_cast<unsigned char>(src[x] >> 16);
    }
  }
  // Through a new file renamed over the old one: a full disk or a killed
  // program leaves the old picture whole, and a link at path is replaced,
  // not written through.
  CFileStream out;
  const bool written =
      out.OpenReplace(path) && out.Write(file.data(), static_cast<int>(fileSize)) && out.Commit();
  out.Close();
  return written;
}
