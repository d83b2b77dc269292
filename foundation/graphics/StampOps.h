#pragma once
// The per-pixel rules of the stamps: each op takes the source pixel s and the
// destination pixel d and returns the new destination pixel. The fixed-ratio
// ones work on the whole pixel with masked shifts; each equals its
// per-channel rule exactly (the tests compare them over random pixels).

#include <algorithm>
#include <cstdint>

namespace stamp_ops {

inline constexpr std::uint32_t kTopByte = 0xFF000000u;
inline constexpr std::uint32_t kChannelMask = 0x00FFFFFFu;

// Channel n (0 blue, 1 green, 2 red) of a pixel.
constexpr std::int64_t Channel(std::uint32_t p, int n) { return (p >> (8 * n)) & 0xFF; }

// Builds a pixel's three channel bytes from a per-channel rule, keeping the
// destination's top byte.
template <class Rule>
constexpr std::uint32_t PerChannel(std::uint32_t d, Rule rule) {
  std::uint32_t out = d & kTopByte;
  for (int n = 0; n < 3; ++n) out |= (static_cast<std::uint32_t>(rule(n)) & 0xFF) << (8 * n);
  return out;
}

// s/2 per channel, top byte 0.
constexpr std::uint32_t Dark(std::uint32_t s) { return (s >> 1) & 0x7F7F7F; }
// 128 + s/2 per channel, top byte 0.
constexpr std::uint32_t Light(std::uint32_t s) { return Dark(s) + 0x808080; }
// (a + b)/2 per channel without carries between channels, top byte 0.
constexpr std::uint32_t Half(std::uint32_t a, std::uint32_t b) {
  return ((a & 0xFEFEFE) + (b & 0xFEFEFE)) / 2 + (a & b & 0x010101);
}
// The half stamps of a darkened or lightened source keep the destination's
// top byte: only the plain fixed-ratio, tint and colour stamps write the
// whole pixel.
constexpr std::uint32_t DarkHalf(std::uint32_t s, std::uint32_t d) { return Half(Dark(s), d) | (d & kTopByte); }
constexpr std::uint32_t LightHalf(std::uint32_t s, std::uint32_t d) { return Half(Light(s), d) | (d & kTopByte); }
// A silhouette tinted by the source's brightness: 128 + (R + G + B)/6 in one channel.
constexpr std::uint32_t Tint(std::uint32_t s, int channel) {
  const std::int64_t level = 128 + (Channel(s, 0) + Channel(s, 1) + Channel(s, 2)) / 6;
  return static_cast<std::uint32_t>(level) << (8 * channel);
}

// (d(256 - a) + s a)/256 per channel for 0 <= a <= 256; two channels at a
// time, since each product stays below 2^16.
constexpr std::uint32_t Blend(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t rb = (((d & 0xFF00FF) * (256 - a) + (s & 0xFF00FF) * a) >> 8) & 0xFF00FF;
  const std::uint32_t g = (((d & 0x00FF00) * (256 - a) + (s & 0x00FF00) * a) >> 8) & 0x00FF00;
  return (d & kTopByte) | rb | g;
}

// min(d + s, 255) per channel, top byte of d kept. Red and blue share one
// word and green has its own; a carry out of a channel saturates it.
constexpr std::uint32_t AddSaturate(std::uint32_t s, std::uint32_t d) {
  std::uint32_t rb = (d & 0xFF00FF) + (s & 0xFF00FF);
  std::uint32_t g = (d & 0x00FF00) + (s & 0x00FF00);
  const std::uint32_t rbCarry = rb & 0x1000100;
  const std::uint32_t gCarry = g & 0x10000;
  rb |= rbCarry - (rbCarry >> 8);
  g |= gCarry - (gCarry >> 8);
  return (d & kTopByte) | (rb & 0xFF00FF) | (g & 0x00FF00);
}
// max(d - s, 0) per channel, top byte of d kept. Each channel borrows from a
// guard bit, which stays set exactly when d >= s.
constexpr std::uint32_t SubSaturate(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t rb = ((d & 0xFF00FF) | 0x1000100) - (s & 0xFF00FF);
  const std::uint32_t g = ((d & 0x00FF00) | 0x10000) - (s & 0x00FF00);
  const std::uint32_t rbKeep = rb & 0x1000100;
  const std::uint32_t gKeep = g & 0x10000;
  return (d & kTopByte) | (rb & (rbKeep - (rbKeep >> 8))) | (g & (gKeep - (gKeep >> 8)));
}
// s * alpha/256 per channel, for 0 < alpha < 256.
constexpr std::uint32_t Scale(std::uint32_t s, std::uint32_t alpha) {
  const std::uint32_t rb = (((s & 0xFF00FF) * alpha) >> 8) & 0xFF00FF;
  const std::uint32_t g = (((s & 0x00FF00) * alpha) >> 8) & 0x00FF00;
  return rb | g;
}

// The strength of the colour forms: the source's blue channel is the mask.
constexpr std::int64_t MaskStrength(std::uint32_t s, int alpha) { return Channel(s, 0) * alpha / 255; }

// (d(256 - k) + c k)/256 rounded down, keeping the low 8 bits: a k above 256
// wraps around rather than clamps.
constexpr std::uint32_t AlphaColor(std::uint32_t s, std::uint32_t d, std::uint32_t c, int alpha) {
  const std::int64_t k = MaskStrength(s, alpha);
  return PerChannel(d, [&](int n) {
    const std::int64_t v = Channel(d, n) * (256 - k) + Channel(c, n) * k;
    return v >> 8;  // rounds toward minus infinity, also for a negative v
  });
}
constexpr std::uint32_t AddColor(std::uint32_t s, std::uint32_t d, std::uint32_t c, int alpha) {
  const std::int64_t k = MaskStrength(s, alpha);
  return PerChannel(d, [&](int n) { return std::min<std::int64_t>(Channel(d, n) + k * Channel(c, n) / 256, 255); });
}
constexpr std::uint32_t SubColor(std::uint32_t s, std::uint32_t d, std::uint32_t c, int alpha) {
  const std::int64_t k = MaskStrength(s, alpha);
  return PerChannel(d, [&](int n) { return std::max<std::int64_t>(Channel(d, n) - k * Channel(c, n) / 256, 0); });
}

// Text: a glyph's grey levels run 0..64; 0 and anything above 64 leave the
// pixel alone. alpha is 1..256, 256 opaque.
inline constexpr std::uint32_t kMaxTextLevel = 64;
constexpr std::uint32_t TextPixel(std::uint32_t d, std::uint32_t level, std::uint32_t colour, std::uint32_t alpha) {
  if (level == 0 || level > kMaxTextLevel) return d;
  return Blend(colour, d, level * alpha / 64);
}

// The weight w in the three channel lanes of a pixel widened to 16-bit
// lanes, 0 in its top lane.
constexpr std::uint64_t ChannelWeights(std::uint32_t w) {
  return (std::uint64_t{w} << 32) | (std::uint64_t{w} << 16) | w;
}

// A pixel's four bytes widened to 16-bit lanes.
constexpr std::uint64_t WidenedPixel(std::uint32_t p) {
  return (std::uint64_t{(p >> 24) & 0xFF} << 48) | (std::uint64_t{(p >> 16) & 0xFF} << 32) |
         (std::uint64_t{(p >> 8) & 0xFF} << 16) | (p & 0xFF);
}

}  // namespace stamp_ops
