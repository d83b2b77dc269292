#include "script/runtime/FrameStack.h"

#include <algorithm>

CFrameStack g_FrameStack;

ScriptAddr CFrameStack::PushToNextSegment(std::uint32_t size, Mark& before) {
  // The first push of all, or a frame too large for what is left here.
  bool first = segments_.empty();
  std::uint32_t next = first ? 0 : segment_ + 1;
  // A segment too small for this frame is replaced, with those above it
  // (they are empty: the stack is below them).
  if (next < segments_.size() && segments_[next].size < size) {
    for (std::size_t i = next; i < segments_.size(); ++i) ScriptFreeRegion(segments_[i].start);
    segments_.resize(next);
  }
  if (next == segments_.size()) {
    std::uint32_t segmentSize = std::max(size, kSegmentSize);
    ScriptAddr start = ScriptAllocRegion(segmentSize);
    if (start == 0) return 0;
    segments_.push_back({start, segmentSize});
  }
  // Popping the first frame of all leaves the stack at the bottom of its
  // first segment.
  if (first) before = {segments_[0].start, 0};
  segment_ = next;
  top_ = segments_[next].start + size;
  limit_ = segments_[next].start + segments_[next].size;
  std::memset(ScriptHostAddress(segments_[next].start), 0, size);
  return segments_[next].start;
}

void CFrameStack::PopToSegment(ScriptAddr base, const Mark& before) {
  // Only the frame at the start of the current segment came from the
  // segment before it.
  if (segment_ != before.segment + 1 || base != segments_[segment_].start) return;
  segment_ = before.segment;
  top_ = before.top;
  limit_ = segments_[segment_].start + segments_[segment_].size;
}

void CFrameStack::Clear() {
  segment_ = 0;
  top_ = segments_.empty() ? 0 : segments_[0].start;
  limit_ = segments_.empty() ? 0 : segments_[0].start + segments_[0].size;
}

std::uint64_t CFrameStack::BytesInUse() const {
  if (segments_.empty()) return 0;
  std::uint64_t bytes = top_ - segments_[segment_].start;
  for (std::uint32_t i = 0; i < segment_; ++i) bytes += segments_[i].size;
  return bytes;
}
