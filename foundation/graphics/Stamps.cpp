// Rectangle copies between pictures: clipping, the plain copy, the copy to
// the presentation target and the fifteen pixel stamps.

#include <cstring>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/StampOps.h"
#include "foundation/graphics/StampRows.h"

namespace {

// A copy rectangle in 64 bits, so that script values never overflow.
struct CopyRect {
  std::int64_t dx, dy, sx, sy, w, h;
};

// Cuts the rectangle to the source picture [0, sw) x [0, sh), moving the
// destination along, then to the destination area [l, r) x [t, b).
bool ClipCopy(CopyRect& c, std::int64_t sw, std::int64_t sh, const CClipRect& area) {
  if (c.sx < 0) { c.w += c.sx; c.dx -= c.sx; c.sx = 0; }
  if (c.sy < 0) { c.h += c.sy; c.dy -= c.sy; c.sy = 0; }
  if (c.sx + c.w > sw) c.w = sw - c.sx;
  if (c.sy + c.h > sh) c.h = sh - c.sy;
  if (c.dx < area.left) { c.w -= area.left - c.dx; c.sx += area.left - c.dx; c.dx = area.left; }
  if (c.dy < area.top) { c.h -= area.top - c.dy; c.sy += area.top - c.dy; c.dy = area.top; }
  if (c.dx + c.w > area.right) c.w = area.right - c.dx;
  if (c.dy + c.h > area.bottom) c.h = area.bottom - c.dy;
  return c.w >= 1 && c.h >= 1;
}

CStampRowArgs KeyArgs(int colorKey) {
  CStampRowArgs args;
  args.keyed = colorKey != -1;
  args.key = static_cast<std::uint32_t>(colorKey);
  return args;
}

CStampRowArgs ColourArgs(int colorKey, std::uint32_t colour, std::uint32_t alpha) {
  CStampRowArgs args = KeyArgs(colorKey);
  args.colour = colour;
  args.alpha = alpha;
  return args;
}

// The colour forms' vector loops take strengths up to 256; a larger alpha,
// whose strength can pass 256 and wrap, goes pixel by pixel.
constexpr int kWidestVectorColourAlpha = 256;

}  // namespace

bool CDib::ClipBlit(const CDib* dst, int* dx, int* dy, int* sx, int* sy, int* w, int* h) const {
  if (dst == nullptr || IsEmpty() || dst->IsEmpty()) return false;
  CopyRect c{*dx, *dy, *sx, *sy, *w, *h};
  if (!ClipCopy(c, width_, height_, dst->EffectiveClip())) return false;
  // Inside both pictures now, so every value fits an int again.
  *dx = static_cast<int>(c.dx);
  *dy = static_cast<int>(c.dy);
  *sx = static_cast<int>(c.sx);
  *sy = static_cast<int>(c.sy);
  *w = static_cast<int>(c.w);
  *h = static_cast<int>(c.h);
  return true;
}

void CDib::BltToDC(const CPresentTarget& target, int dx, int dy, int sx, int sy, int w, int h) const {
  if (IsEmpty() || target.pixels == nullptr || target.width < 1 || target.height < 1) return;
  CopyRect c{dx, dy, sx, sy, w, h};
  if (!ClipCopy(c, width_, height_, CClipRect{0, 0, target.width, target.height})) return;
  auto* base = reinterpret_cast<unsigned char*>(target.pixels);
  for (std::int64_t r = 0; r < c.h; ++r) {
    const std::uint32_t* src = Row(static_cast<int>(c.sy + r)) + c.sx;
    auto* dstRow = reinterpret_cast<std::uint32_t*>(base + (c.dy + r) * target.pitch) + c.dx;
    if (colorKey == -1) {
      std::memcpy(dstRow, src, static_cast<std::size_t>(c.w) * 4);
    } else {
      const auto w = static_cast<std::size_t>(c.w);
      StampRows().copy(dstRow, w, src, w, w, 1, KeyArgs(colorKey));
    }
  }
}

int CDib::PlainStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  if (!ClipBlit(dst, &dx, &dy, &sx, &sy, &w, &h)) return 0;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  if (colorKey == -1) {
    // memmove within a row, and rows in an order that reads each source row
    // before it is overwritten: a copy within one picture acts as through a
    // temporary.
    const bool upwards = dst == this && dy > sy;
    for (int i = 0; i < h; ++i) {
      const int r = upwards ? h - 1 - i : i;
      std::memmove(dst->Row(dy + r) + dx, Row(sy + r) + sx, rowBytes);
    }
    return 1;
  }
  // A keyed copy within one picture reads from a copy of the source rectangle.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* src = nullptr;
  std::size_t srcPitch = width_;
  if (dst == this) {
    copy.resize(static_cast<std::size_t>(w) * h);
    for (int r = 0; r < h; ++r) std::memcpy(&copy[static_cast<std::size_t>(r) * w], Row(sy + r) + sx, rowBytes);
    src = copy.data();
    srcPitch = w;
  } else {
    src = Row(sy) + sx;
  }
  StampRows().copy(dst->Row(dy) + dx, static_cast<std::size_t>(dst->width_), src, srcPitch,
                   static_cast<std::size_t>(w), static_cast<std::size_t>(h), KeyArgs(colorKey));
  return 1;
}

// Every pixel stamp: row by row from the top, left to right over the clipped
// rectangle, leaving out key pixels of the source. The rectangle goes through
// the vector loop rows, except where a stamp onto itself would read ahead of
// its own writes; there the one-pixel rule op keeps that order.
template <class Op>
int CDib::PixelStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, Op op, StampRowLoop rows,
                     const CStampRowArgs& args) const {
  if (!ClipBlit(dst, &dx, &dy, &sx, &sy, &w, &h)) return 0;
  const auto n = static_cast<std::size_t>(w);
  // Onto itself every row has the same offset between destination and source.
  if (rows != nullptr && !(dst == this && RowsMayAlias(dst->Row(dy) + dx, Row(sy) + sx))) {
    rows(dst->Row(dy) + dx, static_cast<std::size_t>(dst->width_), Row(sy) + sx, static_cast<std::size_t>(width_), n,
         static_cast<std::size_t>(h), args);
    return 1;
  }
  for (int r = 0; r < h; ++r) {
    const std::uint32_t* s = Row(sy + r) + sx;
    std::uint32_t* d = dst->Row(dy + r) + dx;
    for (std::size_t x = 0; x < n; ++x)
      if (!args.keyed || s[x] != args.key) d[x] = op(s[x], d[x]);
  }
  return 1;
}

using namespace stamp_ops;

int CDib::DarkStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t) { return Dark(s); },
                    StampRows().dark, KeyArgs(colorKey));
}

int CDib::LightStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t) { return Light(s); },
                    StampRows().light, KeyArgs(colorKey));
}

int CDib::HalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t d) { return Half(s, d); },
                    StampRows().half, KeyArgs(colorKey));
}

int CDib::DarkHalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t d) { return DarkHalf(s, d); },
                    StampRows().darkHalf, KeyArgs(colorKey));
}

int CDib::LightHalfStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t d) { return LightHalf(s, d); },
                    StampRows().lightHalf, KeyArgs(colorKey));
}

int CDib::RedStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t) { return Tint(s, 2); },
                    StampRows().red, KeyArgs(colorKey));
}

int CDib::GreenStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t) { return Tint(s, 1); },
                    StampRows().green, KeyArgs(colorKey));
}

int CDib::BlueStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h) const {
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t) { return Tint(s, 0); },
                    StampRows().blue, KeyArgs(colorKey));
}

int CDib::ColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour) const {
  const auto c = static_cast<std::uint32_t>(colour);
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [c](std::uint32_t, std::uint32_t) { return c; },
                    StampRows().colour, ColourArgs(colorKey, c, 0));
}

int CDib::AlphaStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const {
  if (alpha < 1) return 0;
  if (alpha >= 256) return PlainStamp(dst, dx, dy, sx, sy, w, h);
  const auto a = static_cast<std::uint32_t>(alpha);
  return PixelStamp(dst, dx, dy, sx, sy, w, h, [a](std::uint32_t s, std::uint32_t d) { return Blend(s, d, a); },
                    StampRows().alpha, ColourArgs(colorKey, 0, a));
}

int CDib::AddStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const {
  if (alpha < 1) return 0;
  if (alpha >= 256)
    return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t d) { return AddSaturate(s, d); },
                      StampRows().add, KeyArgs(colorKey));
  // Below 256 the source is scaled by alpha/256 first.
  const auto a = static_cast<std::uint32_t>(alpha);
  return PixelStamp(
      dst, dx, dy, sx, sy, w, h, [a](std::uint32_t s, std::uint32_t d) { return AddSaturate(Scale(s, a), d); },
      StampRows().addScaled, ColourArgs(colorKey, 0, a));
}

int CDib::SubStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int alpha) const {
  if (alpha < 1) return 0;
  if (alpha >= 256)
    return PixelStamp(dst, dx, dy, sx, sy, w, h, [](std::uint32_t s, std::uint32_t d) { return SubSaturate(s, d); },
                      StampRows().sub, KeyArgs(colorKey));
  const auto a = static_cast<std::uint32_t>(alpha);
  return PixelStamp(
      dst, dx, dy, sx, sy, w, h, [a](std::uint32_t s, std::uint32_t d) { return SubSaturate(Scale(s, a), d); },
      StampRows().subScaled, ColourArgs(colorKey, 0, a));
}

int CDib::AlphaColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const {
  if (alpha < 1) return 0;
  const auto c = static_cast<std::uint32_t>(colour);
  return PixelStamp(dst, dx, dy, sx, sy, w, h,
                    [c, alpha](std::uint32_t s, std::uint32_t d) { return AlphaColor(s, d, c, alpha); },
                    alpha <= kWidestVectorColourAlpha ? StampRows().alphaColour : nullptr,
                    ColourArgs(colorKey, c, static_cast<std::uint32_t>(alpha)));
}

int CDib::AddColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const {
  if (alpha < 1) return 0;
  const auto c = static_cast<std::uint32_t>(colour);
  return PixelStamp(dst, dx, dy, sx, sy, w, h,
                    [c, alpha](std::uint32_t s, std::uint32_t d) { return AddColor(s, d, c, alpha); },
                    alpha <= kWidestVectorColourAlpha ? StampRows().addColour : nullptr,
                    ColourArgs(colorKey, c, static_cast<std::uint32_t>(alpha)));
}

int CDib::SubColorStamp(CDib* dst, int dx, int dy, int sx, int sy, int w, int h, int colour, int alpha) const {
  if (alpha < 1) return 0;
  const auto c = static_cast<std::uint32_t>(colour);
  return PixelStamp(dst, dx, dy, sx, sy, w, h,
                    [c, alpha](std::uint32_t s, std::uint32_t d) { return SubColor(s, d, c, alpha); },
                    alpha <= kWidestVectorColourAlpha ? StampRows().subColour : nullptr,
                    ColourArgs(colorKey, c, static_cast<std::uint32_t>(alpha)));
}
