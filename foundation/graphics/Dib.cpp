/*
 * Owns a picture's pixel memory and keeps size and clip rectangle in step with it. The
 * constructors and Create go through Allocate, which replaces the old buffer only once a new one
 * is in hand. Swap trades whole pictures without copying pixels, and Free leaves an empty one.
 */
#include "foundation/graphics/Dib.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "foundation/core/PrefaultMemory.h"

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
  if (!black) PrefaultForWriting(memory, count * sizeof(std::uint32_t));
  // Nothing of the picture has changed before this point, so each failure above leaves it intact;
  // the old pixels are freed here.
  pixels_.reset(static_cast<std::uint32_t*>(memory));
  width_ = width;
  height_ = height;
  ResetClip();
  return true;
}

void CDib::FreePixels::operator()(std::uint32_t* pixels) const noexcept { std::free(pixels); }

// The colour key stays, so a later Create brings the picture back with it.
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

// The result can be inverted: a clip from 50 to 60 on a picture 40 wide gives left 50, right 40,
// which callers must take as empty.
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
