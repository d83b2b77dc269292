#include "foundation/core/FileStream.h"

#include <climits>
#include <cstring>

CFileStream::~CFileStream() { Close(); }

namespace {

// The size of an open file, or -1 when it cannot be taken or is beyond what a
// signed 32-bit size holds.
long FileSize(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f);
  if (size < 0 || size > INT_MAX) return -1;
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return size;
}

}  // namespace

bool CFileStream::Open(const char* path, bool write) {
  Close();
  size_ = 0;
  if (write) {
    file_ = std::fopen(path, "w+b");
    return file_ != nullptr;
  }
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  long size = FileSize(f);
  bool ok = size >= 0;
  if (ok && size > 0) {
    buffer_ = new unsigned char[size];
    cursor_ = buffer_;
    ok = std::fread(buffer_, static_cast<size_t>(size), 1, f) == 1;
  }
  std::fclose(f);
  if (!ok) {
    Close();
    return false;
  }
  size_ = static_cast<int>(size);
  return true;
}

void CFileStream::Close() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  delete[] buffer_;
  buffer_ = nullptr;
  cursor_ = nullptr;
  position_ = 0;
}

bool CFileStream::Read(void* dst, int n) {
  if (n < 0 || size_ - position_ < n) return false;
  if (n > 0) std::memcpy(dst, cursor_, n);
  cursor_ += n;
  position_ += n;
  return true;
}

bool CFileStream::Write(const void* src, int n) {
  if (!file_) return false;
  if (src) {
    // Like the C library, a block of zero bytes counts as nothing written.
    if (n <= 0 || std::fwrite(src, static_cast<size_t>(n), 1, file_) != 1) return false;
    size_ += n;
    return true;
  }
  for (int i = 0; i < n; ++i) {
    if (std::fputc(0, file_) == EOF) return false;
    ++size_;
  }
  return true;
}

bool CFileStream::ReadInt(std::int32_t& value) {
  unsigned char b[4];
  if (!Read(b, 4)) return false;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) |
                                    (static_cast<std::uint32_t>(b[3]) << 24));
  return true;
}

bool CFileStream::WriteInt(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  return Write(b, 4);
}

bool CFileStream::ReadFloat(float& value) {
  std::int32_t bits;
  if (!ReadInt(bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

bool CFileStream::WriteFloat(float value) {
  std::int32_t bits;
  std::memcpy(&bits, &value, 4);
  return WriteInt(bits);
}
