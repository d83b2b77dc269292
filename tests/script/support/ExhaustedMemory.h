#pragma once
// Uses up the script address space without touching it (regions are not
// zero-filled), so that the next large block cannot be had; gives it all
// back when it goes.

#include <vector>

#include "script/runtime/ScriptMemory.h"

class CExhaustedMemory {
 public:
  CExhaustedMemory() {
    for (std::uint32_t size = kLargestRegion; size >= 4096; size /= 2) {
      while (ScriptAddr region = ScriptAllocRegion(size)) regions_.push_back(region);
    }
  }
  ~CExhaustedMemory() {
    for (auto it = regions_.rbegin(); it != regions_.rend(); ++it) ScriptFreeRegion(*it);
  }
  // Gives back one region of the largest size: the only free space large
  // enough for blocks of more than a few KiB. 0 when there was none.
  ScriptAddr FreeLargestRegion() {
    if (regions_.empty()) return 0;
    ScriptAddr region = regions_.front();
    regions_.erase(regions_.begin());
    ScriptFreeRegion(region);
    return region;
  }
  static constexpr std::uint32_t kLargestRegion = 64u << 20;

  CExhaustedMemory(const CExhaustedMemory&) = delete;
  CExhaustedMemory& operator=(const CExhaustedMemory&) = delete;

 private:
  std::vector<ScriptAddr> regions_;
};
