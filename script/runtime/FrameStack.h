#pragma once
// The stack region of script memory that call frames take their cells from:
// a call moves the top up by its frame's size and its return moves it back,
// so a call allocates nothing. The region is made of segments taken from the
// script memory as deeper chains need them and kept for the next ones; every
// address in it is an ordinary script address (below 2^30, checked like any
// other when a script computes it).

#include <cstdint>
#include <vector>

#include "script/runtime/ScriptMemory.h"

class CFrameStack {
 public:
  // Where the top stood; a frame keeps the mark from before its push and
  // the segment its cells are in.
  struct Mark {
    std::uint32_t segment = 0;
    ScriptAddr top = 0;
    ScriptAddr limit = 0;
    std::uint32_t ownSegment = 0;
  };

  // size zero-filled bytes (a multiple of 8, at least 8) on the stack; 0
  // when the script memory cannot hold them.
  ScriptAddr Push(std::uint32_t size, Mark& before) {
    before = {segment_, top_, limit_, segment_};
    if (size <= limit_ - top_) [[likely]] {
      ScriptAddr base = top_;
      top_ += size;
      ZeroFill(ScriptHostAddress(base), size);
      return base;
    }
    return PushToNextSegment(size, before);
  }
  // Gives back a frame's cells. Frames go in reverse order, except a frame
  // whose arguments threw while a call made by them stays on the stack:
  // its cells go back with the frame below it.
  void Pop(ScriptAddr base, std::uint32_t size, const Mark& before) {
    if (top_ == base + size && segment_ == before.ownSegment) {
      segment_ = before.segment;
      top_ = before.top;
      limit_ = before.limit;
    }
  }
  // Empties the stack (every frame on it is gone).
  void Clear();
  // Bytes between the bottom and the top (0 when no frame is on the stack).
  std::uint64_t BytesInUse() const;
  std::size_t SegmentCount() const { return segments_.size(); }

 private:
  struct Segment {
    ScriptAddr start;
    std::uint32_t size;
  };
  static constexpr std::uint32_t kSegmentSize = 256 * 1024;

  ScriptAddr PushToNextSegment(std::uint32_t size, Mark& before);
  // Most frames hold a few cells: a loop of 8-byte stores beats a call.
  static void ZeroFill(unsigned char* bytes, std::uint32_t size) {
    if (size > 64) {
      std::memset(bytes, 0, size);
      return;
    }
    for (std::uint32_t i = 0; i < size; i += 8) std::memset(bytes + i, 0, 8);
  }

  std::vector<Segment> segments_;
  std::uint32_t segment_ = 0;
  ScriptAddr top_ = 0;
  ScriptAddr limit_ = 0;
};

extern CFrameStack g_FrameStack;
