#pragma once
// Hand-made file bytes for tests: the layouts that a round trip through the
// product's own writers cannot pin, and damaged records that no writer makes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteBuilder {
 public:
  ByteBuilder& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  ByteBuilder& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  ByteBuilder& F32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  ByteBuilder& U8(unsigned char v) {
    bytes_.push_back(v);
    return *this;
  }
  // A stored text: its length, its bytes and a NUL.
  ByteBuilder& Text(const std::string& text) {
    I32(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return U8(0);
  }
  ByteBuilder& Raw(const std::vector<unsigned char>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // Bytes written as hex digits; blanks between them are ignored.
  ByteBuilder& Hex(const std::string& hex) {
    int high = -1;
    for (char c : hex) {
      int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (v < 0) continue;
      if (high < 0) {
        high = v;
      } else {
        bytes_.push_back(static_cast<unsigned char>(high * 16 + v));
        high = -1;
      }
    }
    return *this;
  }

  const std::vector<unsigned char>& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<unsigned char> bytes_;
};
