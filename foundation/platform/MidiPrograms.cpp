#include "foundation/platform/MidiPrograms.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;

// A bounded reader over one chunk: every read past the end fails instead.
class CReader {
 public:
  CReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  bool Byte(std::uint8_t& out) {
    if (pos_ >= size_) return false;
    out = data_[pos_++];
    return true;
  }
  bool Skip(std::size_t count) {
    if (count > size_ - pos_) return false;
    pos_ += count;
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool Number(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out = (out << 7) | (b & 0x7Fu);
      if ((b & 0x80u) == 0) return true;
    }
    return false;
  }
  bool BigEndian32(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out = (out << 8) | b;
    }
    return true;
  }
  const std::uint8_t* Here() const { return data_ + pos_; }
  std::size_t Left() const { return size_ - pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void Note(std::vector<CMidiProgram>& found, CMidiProgram program) {
  if (std::find(found.begin(), found.end(), program) == found.end()) found.push_back(program);
}

// The data bytes that follow a channel message's status.
int DataBytes(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0u;
  return kind == 0xC0u || kind == 0xD0u ? 1 : 2;
}

// One track's events; stops quietly at the first thing it cannot read.
void ScanTrack(CReader track, std::vector<CMidiProgram>& found) {
  std::array<int, 16> bank{};
  std::uint8_t running = 0;
  while (!track.AtEnd()) {
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    if (!track.Number(delta) || !track.Byte(status)) return;
    if (status == 0xFFu || status == 0xF0u || status == 0xF7u) {
      std::uint8_t type = 0;
      std::uint32_t length = 0;
      if ((status == 0xFFu && !track.Byte(type)) || !track.Number(length) || !track.Skip(length)) return;
      running = 0;
      continue;
    }
    std::array<std::uint8_t, 2> data{};
    int taken = 0;
    if (status < 0x80u) {  // running status: this byte is the first data byte
      if (running == 0) return;
      data[taken++] = status;
      status = running;
    }
    if (status >= 0xF0u) return;  // system messages do not occur in files
    running = status;
    for (; taken < DataBytes(status); ++taken) {
      if (!track.Byte(data[taken])) return;
    }
    const int channel = status & 0x0F;
    if ((status & 0xF0u) == 0xB0u && data[0] == 0) bank[channel] = data[1] & 0x7F;
    if ((status & 0xF0u) == 0xC0u) {
      Note(found, {channel == kPercussionChannel ? kPercussionBank : bank[channel], data[0] & 0x7F});
    }
  }
}

}  // namespace

std::vector<CMidiProgram> ProgramsOfMidiFile(const std::vector<std::uint8_t>& file) {
  std::vector<CMidiProgram> found;
  CReader chunks(file.data(), file.size());
  while (chunks.Left() >= 8) {
    const bool isTrack = std::equal(chunks.Here(), chunks.Here() + 4, "MTrk");
    std::uint32_t length = 0;
    if (!chunks.Skip(4) || !chunks.BigEndian32(length) || length > chunks.Left()) {
      // A cut last chunk is read as far as it goes.
      if (isTrack) ScanTrack(CReader(chunks.Here(), chunks.Left()), found);
      break;
    }
    if (isTrack) ScanTrack(CReader(chunks.Here(), length), found);
    chunks.Skip(length);
  }
  return found;
}
