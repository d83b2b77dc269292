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
  // Where the top stood before a push: the address and its segment. A frame
  // that had to start a segment of its own keeps the previous segment's.
  struct Mark {
    ScriptAddr top;
    std::uint32_t segment;
  };

  // size bytes (a multiple of 8, at least 8) on the stack, zero-filled from
  // byte fillFrom on (those before it are about to be written in full); 0
  // when the script memory cannot hold them.
  [[gnu::always_inline]] ScriptAddr Push(std::uint32_t size, std::uint32_t fillFrom, Mark& before) {
    before = {top_, segment_};
    if (size <= limit_ - top_) [[likely]] {
      ScriptAddr base = top_;
      top_ += size;
      if (fillFrom < size) ZeroFill(ScriptHostAddress(base + fillFrom), size - fillFrom);
      return base;
    }
    return PushToNextSegment(size, before);
  }
  ScriptAddr Push(std::uint32_t size, Mark& before) { return Push(size, 0, before); }
  // Gives back a frame's cells: the top goes back where it stood before the
  // push. Frames go in reverse order, except a frame whose arguments threw
  // while a call made by them stays on the stack: that frame goes first and
  // the call's frame after it puts the top back above it, until the frame
  // below both goes (a stop deletes the chain innermost first, a flow
  // exception's reset empties the stack).
  [[gnu::always_inline]] void Pop(ScriptAddr base, const Mark& before) {
    if (segment_ == before.segment) [[likely]] top_ = before.top;
    else PopToSegment(base, before);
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
  // The pop of a frame that started the current segment.
  void PopToSegment(ScriptAddr base, const Mark& before);
  // Most frames hold a few cells: a loop of 8-byte stores beats a call.
  [[gnu::always_inline]] static void ZeroFill(unsigned char* bytes, std::uint32_t size) {
    if (size > 64) [[unlikely]] {
      std::memset(bytes, 0, size);
      return;
    }
    const unsigned char* end = bytes + size;
    do {
      std::memset(bytes, 0, 8);
      bytes += 8;
    } while (bytes < end);
  }

  // top_ and segment_ in the order of a Mark, so that a push copies them
  // as one.
  ScriptAddr top_ = 0;
  std::uint32_t segment_ = 0;
  ScriptAddr limit_ = 0;
  std::vector<Segment> segments_;
};

extern CFrameStack g_FrameStack;
