// Outlines, filled rectangles and lines. Coordinates come straight from
// scripts, so every sum is formed in 64 bits and every loop is bounded by the
// picture, never by the values given.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/graphics/Dib.h"

namespace {

// The pixels x to x + w - 1 of a side, or x + w to x - 1 for a negative w.
void SideRange(std::int64_t at, std::int64_t extent, std::int64_t& low, std::int64_t& high) {
  if (extent < 0) {
    low = at + extent;
    high = at - 1;
  } else {
    low = at;
    high = at + extent - 1;
  }
}

}  // namespace

void CDib::DrawRect(int x, int y, int w, int h, int colour) {
  if (IsEmpty()) return;
  const auto c = static_cast<std::uint32_t>(colour);
  std::int64_t left, right, top, bottom;
  SideRange(x, w, left, right);
  SideRange(y, h, top, bottom);
  if (right < 0 || left >= width_ || bottom < 0 || top >= height_) return;
  const std::int64_t x0 = std::max<std::int64_t>(left, 0);
  const std::int64_t x1 = std::min<std::int64_t>(right, width_ - 1);
  auto horizontal = [&](std::int64_t row) {
    for (std::int64_t i = x0; i <= x1; ++i) Row(static_cast<int>(row))[i] = c;
  };
  if (top >= 0) horizontal(top);
  if (bottom < height_ && bottom != top) horizontal(bottom);
  // The side edges run strictly between the rows of the top and bottom edges,
  // even where those lie off the picture and were not drawn.
  const std::int64_t y0 = std::max<std::int64_t>(top, 0) + 1;
  const std::int64_t y1 = std::min<std::int64_t>(bottom, height_ - 1) - 1;
  auto vertical = [&](std::int64_t column) {
    for (std::int64_t j = y0; j <= y1; ++j) Row(static_cast<int>(j))[column] = c;
  };
  if (left >= 0) vertical(left);
  if (right < width_ && right != left) vertical(right);
}

void CDib::FillRect(int x, int y, int w, int h, int colour) {
  if (IsEmpty() || w < 1 || h < 1) return;
  const CClipRect area = EffectiveClip();
  CClipRect cut;
  cut.left = static_cast<int>(std::max<std::int64_t>(x, area.left));
  cut.top = static_cast<int>(std::max<std::int64_t>(y, area.top));
  cut.right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, area.right));
  cut.bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, area.bottom));
  FillClipped(cut, static_cast<std::uint32_t>(colour));
}

void CDib::FillClipped(const CClipRect& area, std::uint32_t colour) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  for (int j = area.top; j < area.bottom; ++j) std::fill(Row(j) + area.left, Row(j) + area.right, colour);
}

void CDib::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  DrawLineWide(x1, y1, x2, y2, static_cast<std::uint32_t>(colour));
}

void CDib::BoldLine(int x1, int y1, int x2, int y2, int colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  static constexpr int kOffsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& o : kOffsets)
    DrawLineWide(std::int64_t{x1} + o[0], std::int64_t{y1} + o[1], std::int64_t{x2} + o[0], std::int64_t{y2} + o[1], c);
}

// A floating-point stepping line: the major coordinate steps by one, the
// minor one advances by the slope and is rounded half away from zero. The
// major range is cut to the clip rectangle before the walk.
void CDib::DrawLineWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                        std::uint32_t colour) {
  if (IsEmpty()) return;
  const CClipRect area = EffectiveClip();
  if (area.left >= area.right || area.top >= area.bottom) return;
  const bool xMajor = std::llabs(x2 - x1) > std::llabs(y2 - y1);
  const std::int64_t majorFrom = xMajor ? x1 : y1;
  const std::int64_t majorTo = xMajor ? x2 : y2;
  const std::int64_t minorFrom = xMajor ? y1 : x1;
  const std::int64_t minorTo = xMajor ? y2 : x2;
  const std::int64_t majorLow = xMajor ? area.left : area.top;
  const std::int64_t majorHigh = (xMajor ? area.right : area.bottom) - 1;  // inclusive
  const std::int64_t minorLow = xMajor ? area.top : area.left;
  const std::int64_t minorHigh = (xMajor ? area.bottom : area.right) - 1;

  const std::int64_t step = majorTo >= majorFrom ? 1 : -1;
  const std::int64_t distance = std::llabs(majorTo - majorFrom);
  const double slope = distance == 0 ? 0.0 : static_cast<double>(minorTo - minorFrom) / static_cast<double>(distance);

  std::int64_t start = majorFrom;
  std::int64_t end = majorTo;
  double minor = static_cast<double>(minorFrom);
  if (step > 0) {
    if (start < majorLow) {
      minor += slope * static_cast<double>(majorLow - start);
      start = majorLow;
    }
    end = std::min(end, majorHigh);
    if (start > end) return;
  } else {
    if (start > majorHigh) {
      minor += slope * static_cast<double>(start - majorHigh);
      start = majorHigh;
    }
    end = std::max(end, majorLow);
    if (start < end) return;
  }

  for (std::int64_t major = start;; major += step) {
    const auto m = static_cast<std::int64_t>(std::round(minor));
    if (m >= minorLow && m <= minorHigh) {
      const auto px = static_cast<int>(xMajor ? major : m);
      const auto py = static_cast<int>(xMajor ? m : major);
      Row(py)[px] = colour;
    } else if ((slope > 0 && m > minorHigh) || (slope < 0 && m < minorLow)) {
      break;  // moving away from the clip rectangle: nothing more to draw
    }
    if (major == end) break;
    minor += slope;
  }
}
