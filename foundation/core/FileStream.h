#pragma once
// The one file stream of all loading and saving. Reading loads the whole file
// into memory at once and hands out bytes from that image; writing goes
// straight to the file. Integers and floats are stored by callers as 4-byte
// little-endian words, so files are the same on every platform.

#include <cstdint>
#include <cstdio>

class CFileStream {
 public:
  CFileStream() = default;
  ~CFileStream();
  CFileStream(const CFileStream&) = delete;
  CFileStream& operator=(const CFileStream&) = delete;

  // Opens for writing (created or truncated, "w+b") or for reading (the whole
  // file read into memory, no handle kept). False when the file cannot be
  // opened or read; the stream is then closed.
  bool Open(const char* path, bool write);
  // Closes the handle and frees the image; the size is kept.
  void Close();

  // Copies n bytes from the image, or nothing at all when fewer remain.
  bool Read(void* dst, int n);
  // Writes n bytes from src as one block, or n zero bytes when src is null.
  bool Write(const void* src, int n);

  // Little-endian 32-bit words and floats, byte for byte on every platform.
  bool ReadInt(std::int32_t& value);
  bool WriteInt(std::int32_t value);
  bool ReadFloat(float& value);
  bool WriteFloat(float value);

  // Bytes of the image not yet read: what a reader checks a stored count or
  // length against before it allocates anything.
  int GetRemaining() const { return size_ - position_; }
  int GetSize() const { return size_; }
  int GetPosition() const { return position_; }
  bool IsWriting() const { return file_ != nullptr; }

 protected:
  std::FILE* file_ = nullptr;
  unsigned char* buffer_ = nullptr;
  unsigned char* cursor_ = nullptr;
  int size_ = 0;
  int position_ = 0;
};
