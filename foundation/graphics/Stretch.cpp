// The scaled copy. For each axis, destination index i (counted from the low
// end of the destination range, or from the high end when the axis is
// mirrored) takes the source indices floor(i * |sw| / |dw|) up to, not
// including, floor((i + 1) * |sw| / |dw|): one of them when copying nearest,
// all of them (at least one) averaged when smooth.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/graphics/Dib.h"

namespace {

// The source span of one destination pixel on one axis; empty when it does
// not lie wholly in the source picture.
struct Span {
  int begin = 0;
  int end = 0;
  bool inside = false;
};

// A negative extent covers x + w to x - 1, the outline's convention.
std::int64_t LowEnd(std::int64_t at, std::int64_t extent) { return extent < 0 ? at + extent : at; }

// The spans of the destination pixels that lie inside [0, dstSize); the
// vector index is the destination pixel minus first.
std::vector<Span> AxisSpans(std::int64_t d, std::int64_t dExtent, std::int64_t s, std::int64_t sExtent,
                            int dstSize, int srcSize, bool smooth, std::int64_t& first) {
  std::vector<Span> spans;
  const std::int64_t dLen = std::llabs(dExtent);
  const std::int64_t sLen = std::llabs(sExtent);
  const std::int64_t dLow = LowEnd(d, dExtent);
  const std::int64_t sLow = LowEnd(s, sExtent);
  const bool mirrored = (dExtent < 0) != (sExtent < 0);
  first = std::max<std::int64_t>(dLow, 0);
  const std::int64_t last = std::min<std::int64_t>(dLow + dLen, dstSize);  // exclusive
  for (std::int64_t p = first; p < last; ++p) {
    std::int64_t i = p - dLow;
    if (mirrored) i = dLen - 1 - i;
    // i + 1 <= 2^31 and sLen <= 2^31: the products fit in 64 bits.
    std::int64_t b = sLow + i * sLen / dLen;
    std::int64_t e = smooth ? sLow + (i + 1) * sLen / dLen : b + 1;
    if (e <= b) e = b + 1;
    Span span;
    if (b >= 0 && e <= srcSize) span = Span{static_cast<int>(b), static_cast<int>(e), true};
    spans.push_back(span);
  }
  return spans;
}

std::uint32_t Average(const std::uint32_t* pixels, int pitch, const Span& xs, const Span& ys) {
  std::uint64_t sum[3] = {0, 0, 0};
  for (int y = ys.begin; y < ys.end; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
    for (int x = xs.begin; x < xs.end; ++x)
      for (int n = 0; n < 3; ++n) sum[n] += (row[x] >> (8 * n)) & 0xFF;
  }
  const std::uint64_t count = static_cast<std::uint64_t>(xs.end - xs.begin) * (ys.end - ys.begin);
  std::uint32_t out = 0;
  for (int n = 0; n < 3; ++n) out |= static_cast<std::uint32_t>(sum[n] / count) << (8 * n);
  return out;
}

}  // namespace

void CDib::StretchStamp(CDib* dst, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                        bool smooth) const {
  if (dst == nullptr || IsEmpty() || dst->IsEmpty()) return;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  // A stretch within one picture reads the picture as it was before.
  const CDib* source = this;
  CDib copy(0, 0);
  if (dst == this) {
    if (!copy.Create(width_, height_)) return;
    std::copy_n(Pixels(), static_cast<std::size_t>(width_) * height_, copy.Pixels());
    source = &copy;
  }
  std::int64_t firstX = 0, firstY = 0;
  const std::vector<Span> xs = AxisSpans(dx, dw, sx, sw, dst->width_, width_, smooth, firstX);
  const std::vector<Span> ys = AxisSpans(dy, dh, sy, sh, dst->height_, height_, smooth, firstY);
  for (std::size_t j = 0; j < ys.size(); ++j) {
    if (!ys[j].inside) continue;
    std::uint32_t* out = dst->Row(static_cast<int>(firstY + j)) + firstX;
    const std::uint32_t* in = source->Row(ys[j].begin);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (!xs[i].inside) continue;
      out[i] = smooth ? Average(source->Pixels(), width_, xs[i], ys[j]) : in[xs[i].begin];
    }
  }
}
