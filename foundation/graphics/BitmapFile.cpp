// Reading and writing Windows bitmap files. The reader trusts nothing in the
// file: every field it reads and every row byte it takes is checked to lie in
// the file first, because bitmaps come from scenario folders and scripts.

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/core/RegularFile.h"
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

// Where a bitmap's rows lie in its file and how to read them.
struct CLayout {
  std::uint32_t offset = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bits = 0;
  std::uint64_t rowBytes = 0;
};

// Reads the layout from the file's first bytes (head, as many as the file
// has up to the end of an 8-bit colour table) against the whole file's
// size; false for a file that is not read.
bool ReadLayout(const unsigned char* head, std::size_t headSize, std::size_t size, CLayout& layout) {
  if (size < 30 || headSize < 30) return false;
  layout.offset = ReadU32(head + 10);
  layout.width = static_cast<std::int32_t>(ReadU32(head + 18));
  layout.height = static_cast<std::int32_t>(ReadU32(head + 22));
  layout.bits = head[28] | (head[29] << 8);
  if (layout.bits != 8 && layout.bits != 24 && layout.bits != 32) return false;
  // Each on its own: a product lets -2 x -2 through and can overflow. A
  // negative height is a top-down file, which is not read.
  if (layout.width < 1 || layout.height < 1) return false;
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(layout.width) * (layout.bits / 8);
  layout.rowBytes = (pixelBytes + 3) & ~std::uint64_t{3};
  return RowsFit(size, layout.offset, layout.rowBytes, pixelBytes, static_cast<std::uint64_t>(layout.height));
}

// Decodes one row. For 8 bits the colour table is read from head, which
// holds the file's first headSize bytes; an entry cut by the end of the file
// (or not in head, which reaches as far as the table can) reads as black.
void DecodeRow(const CLayout& layout, const unsigned char* src, const unsigned char* head, std::size_t headSize,
               std::uint32_t* dst) {
  switch (layout.bits) {
    case 8:
      for (int x = 0; x < layout.width; ++x) {
        const std::size_t entry = kColourTable + 4 * static_cast<std::size_t>(src[x]);
        dst[x] = entry + 3 <= headSize ? Bgr(head + entry) : 0;
      }
      break;
    case 24:
      for (int x = 0; x < layout.width; ++x) dst[x] = Bgr(src + 3 * x);
      break;
    default:
      for (int x = 0; x < layout.width; ++x) dst[x] = Bgr(src + 4 * x);
      break;
  }
}

// The bytes before the first row that the reader looks at: the headers and
// the largest colour table.
constexpr std::size_t kHeadBytes = kColourTable + 4 * 256;
// Rows are read in pieces of about this size into memory reused for every
// piece, rather than the whole file into memory touched once and dropped.
constexpr std::uint64_t kPieceBytes = 64 * 1024;

bool ReadExactly(std::FILE* file, void* target, std::size_t bytes) {
  return bytes == 0 || std::fread(target, bytes, 1, file) == 1;
}

// Reads the rows of an open file whose layout is known into picture,
// bottom-up as stored.
bool ReadRows(std::FILE* file, std::size_t size, const CLayout& layout, const unsigned char* head,
              std::size_t headSize, CDib& picture) {
  if (std::fseek(file, static_cast<long>(layout.offset), SEEK_SET) != 0) return false;
  const std::uint64_t rowsPerPiece = std::max<std::uint64_t>(1, kPieceBytes / layout.rowBytes);
  std::vector<unsigned char> piece;
  for (std::int32_t first = 0; first < layout.height;) {
    const auto rows = static_cast<std::int32_t>(
        std::min<std::uint64_t>(rowsPerPiece, static_cast<std::uint64_t>(layout.height - first)));
    const std::uint64_t start = layout.offset + layout.rowBytes * static_cast<std::uint64_t>(first);
    // The last row's padding may lie beyond the end of the file.
    const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(layout.rowBytes * rows, size - start));
    if (piece.size() < bytes) piece.resize(bytes);
    if (!ReadExactly(file, piece.data(), bytes)) return false;
    for (std::int32_t r = 0; r < rows; ++r) {
      std::uint32_t* row = picture.Row(layout.height - 1 - (first + r));
      DecodeRow(layout, piece.data() + layout.rowBytes * r, head, headSize, row);
    }
    first += rows;
  }
  return true;
}

}  // namespace

bool CDib::LoadFile(const char* path) {
  if (path == nullptr) return false;
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  const long size = FileSize(file);
  unsigned char head[kHeadBytes];
  const std::size_t headSize = size < 0 ? 0 : std::min(static_cast<std::size_t>(size), kHeadBytes);
  CLayout layout;
  CDib picture;
  // Read in pieces, each decoded as it comes: the file is never held whole.
  // The picture is kept only when every row was read, as a file that shrank
  // meanwhile leaves this one as it was.
  const bool read = size >= 0 && ReadExactly(file, head, headSize) &&
                    ReadLayout(head, headSize, static_cast<std::size_t>(size), layout) &&
                    picture.Allocate(layout.width, layout.height) &&
                    ReadRows(file, static_cast<std::size_t>(size), layout, head, headSize, picture);
  std::fclose(file);
  if (!read) return false;
  picture.colorKey = colorKey;
  Swap(picture);
  return true;
}

bool CDib::DecodeBitmap(const void* data, std::size_t size) {
  const auto* image = static_cast<const unsigned char*>(data);
  CLayout layout;
  if (image == nullptr || !ReadLayout(image, size, size, layout)) return false;
  if (!Allocate(layout.width, layout.height)) return false;
  // Every pixel of every row is written below.
  for (int r = 0; r < layout.height; ++r) {
    DecodeRow(layout, image + layout.offset + layout.rowBytes * r, image, size, Row(layout.height - 1 - r));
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
