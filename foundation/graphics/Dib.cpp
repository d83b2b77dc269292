#include "foundation/graphics/Dib.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Maps the whole pages of a new block at once, for a writer that is about to
// fill all of it: one call instead of a fault for each page, which on a
// virtual machine costs more than the writing. Only worth it for a block of
// many pages; a system without the call leaves the pages to their faults.
void MapForWriting(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const long pageSize = sysconf(_SC_PAGESIZE);
  constexpr std::uintptr_t kPages = 16;
  if (pageSize <= 0) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  if (bytes < kPages * page) return;
  const auto start = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)memory;
  (void)bytes;
#endif
}

}  // namespace

CDib::CDib() { Create(1, 1); }

CDib::CDib(int width, int height) { Create(width, height); }

CDib::~CDib() = default;

bool CDib::Create(int width, int height) { return Allocate(width, height, true); }

bool CDib::Allocate(int width, int height, bool black) {
  if (width < 1 || height < 1) return false;
  // The bound stands in for a platform that refuses a huge bitmap; it also
  // keeps every byte offset of the pixels inside an int.
  if (static_cast<std::int64_t>(width) * height > INT_MAX / 4) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  void* memory = black ? std::calloc(count, sizeof(std::uint32_t)) : std::malloc(count * sizeof(std::uint32_t));
  if (memory == nullptr) return false;
  if (!black) MapForWriting(memory, count * sizeof(std::uint32_t));
  pixels_.reset(static_cast<std::uint32_t*>(memory));
  width_ = width;
  height_ = height;
  ResetClip();
  return true;
}

void CDib::FreePixels::operator()(std::uint32_t* pixels) const noexcept { std::free(pixels); }

void CDib::Free() {
  pixels_.reset();
  width_ = 0;
  height_ = 0;
  clip = CClipRect{};
}

void CDib::Swap(CDib& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(pixels_, other.pixels_);
  std::swap(clip, other.clip);
  std::swap(colorKey, other.colorKey);
}

void CDib::ResetClip() { clip = CClipRect{0, 0, width_, height_}; }

CClipRect CDib::EffectiveClip() const {
  CClipRect r;
  r.left = std::max(clip.left, 0);
  r.top = std::max(clip.top, 0);
  r.right = std::min(clip.right, width_);
  r.bottom = std::min(clip.bottom, height_);
  return r;
}

bool LoadMsimg32() { return true; }

void FreeMsimg32() {}
