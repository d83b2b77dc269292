#include "script/runtime/SourcePosition.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

namespace {

constexpr std::uint32_t kOtherPosition = 0x80000000u;

// The positions outside the current file's text, each entered once.
struct COtherPositions {
  std::mutex lock;
  std::vector<const char*> positions;
  std::unordered_map<const char*, std::uint32_t> indexes;
};

COtherPositions& OtherPositions() {
  static COtherPositions* table = new COtherPositions;  // never destroyed: nodes may outlive static destruction
  return *table;
}

}  // namespace

std::uint32_t CSourcePosition::Encode(const char* position) {
  if (position == nullptr) return 0;
  if (const CSourceFile* file = g_CurrentSourceFile) {
    const char* text = file->GetText();
    // A text's length is an int, so its offsets and the end fit below 2^31.
    if (text != nullptr && position >= text && position <= text + file->GetTextLength()) {
      return static_cast<std::uint32_t>(position - text) + 1;
    }
  }
  COtherPositions& other = OtherPositions();
  std::lock_guard<std::mutex> hold(other.lock);
  auto [entry, added] = other.indexes.try_emplace(position, static_cast<std::uint32_t>(other.positions.size()));
  if (added) other.positions.push_back(position);
  return kOtherPosition | entry->second;
}

const char* CSourcePosition::Decode(std::uint32_t value) {
  if (value == 0) return nullptr;
  if ((value & kOtherPosition) != 0) {
    COtherPositions& other = OtherPositions();
    std::lock_guard<std::mutex> hold(other.lock);
    return other.positions[value & ~kOtherPosition];
  }
  // Without its file current the position has no text to point into (and
  // a message would give no line).
  const CSourceFile* file = g_CurrentSourceFile;
  std::uint32_t offset = value - 1;
  if (file == nullptr || file->GetText() == nullptr || offset > static_cast<std::uint32_t>(file->GetTextLength())) {
    return nullptr;
  }
  return file->GetText() + offset;
}
