// Whole-picture effects and the two gradient tints. Every one of them leaves
// the pixels' top bytes 0.

#include <algorithm>

#include "foundation/graphics/Dib.h"

namespace {

constexpr std::uint32_t kChannels = 0xFFFFFF;

std::uint32_t Channel(std::uint32_t p, int n) { return (p >> (8 * n)) & 0xFF; }

template <class Rule>
std::uint32_t MapChannels(std::uint32_t p, Rule rule) {
  std::uint32_t out = 0;
  for (int n = 0; n < 3; ++n) out |= (rule(Channel(p, n), n) & 0xFF) << (8 * n);
  return out;
}

// The tint at index i of a gradient of the given length, per channel.
std::uint32_t GradientAt(std::uint32_t from, std::uint32_t to, std::int64_t i, std::int64_t length) {
  std::uint32_t out = 0;
  for (int n = 0; n < 3; ++n) {
    const std::int64_t t = (Channel(from, n) * (length - i) + Channel(to, n) * i) / length;
    out |= static_cast<std::uint32_t>(t) << (8 * n);
  }
  return out;
}

std::uint32_t Multiply(std::uint32_t p, std::uint32_t tint) {
  return MapChannels(p, [tint](std::uint32_t c, int n) { return c * Channel(tint, n) / 255; });
}

// Multiplies the rectangle by a gradient along its columns (horizontal) or
// rows. It is cut to the picture; a kept column or row keeps the tint of its
// place in the whole rectangle.
void TintRect(CDib& dib, int x, int y, int w, int h, std::uint32_t from, std::uint32_t to, bool horizontal) {
  if (dib.IsEmpty() || w < 1 || h < 1) return;
  const std::int64_t i0 = std::max<std::int64_t>(0, -std::int64_t{x});
  const std::int64_t i1 = std::min<std::int64_t>(w, std::int64_t{dib.GetWidth()} - x);
  const std::int64_t j0 = std::max<std::int64_t>(0, -std::int64_t{y});
  const std::int64_t j1 = std::min<std::int64_t>(h, std::int64_t{dib.GetHeight()} - y);
  for (std::int64_t j = j0; j < j1; ++j) {
    std::uint32_t* row = dib.Row(static_cast<int>(y + j));
    const std::uint32_t rowTint = horizontal ? 0 : GradientAt(from, to, j, h);
    for (std::int64_t i = i0; i < i1; ++i) {
      const std::uint32_t tint = horizontal ? GradientAt(from, to, i, w) : rowTint;
      row[x + i] = Multiply(row[x + i], tint);
    }
  }
}

}  // namespace

void CDib::EffectNega() {
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i) pixels_[i] = ~pixels_[i] & kChannels;
}

void CDib::EffectMonotone(int colour) {
  // The weights are single-precision constants summed in double precision;
  // white comes out at 255.99996, so full white gives 254 after the scaling.
  static constexpr float kRed = 0.300084f;
  static constexpr float kGreen = 0.5889104f;
  static constexpr float kBlue = 0.114927f;
  const auto c = static_cast<std::uint32_t>(colour);
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels_[i];
    const auto grey = static_cast<std::uint32_t>(static_cast<double>(Channel(p, 2)) * kRed +
                                                 static_cast<double>(Channel(p, 1)) * kGreen +
                                                 static_cast<double>(Channel(p, 0)) * kBlue);
    pixels_[i] = MapChannels(c, [grey](std::uint32_t channel, int) { return grey * channel / 256; });
  }
}

void CDib::EffectDarkness(int level) {
  if (level >= 256 || IsEmpty()) return;
  if (level < 1) {
    FillRect(0, 0, width_, height_, 0);
    return;
  }
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  if (level == 128) {
    for (std::size_t i = 0; i < count; ++i) pixels_[i] = (pixels_[i] >> 1) & 0x7F7F7F;
    return;
  }
  const auto l = static_cast<std::uint32_t>(level);
  for (std::size_t i = 0; i < count; ++i)
    pixels_[i] = MapChannels(pixels_[i], [l](std::uint32_t c, int) { return c * l / 256; });
}

void CDib::EffectLightness(int level) {
  if (level <= 0 || IsEmpty()) return;
  if (level >= 256) {
    FillRect(0, 0, width_, height_, 0xFFFFFF);
    return;
  }
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  if (level == 128) {
    for (std::size_t i = 0; i < count; ++i) pixels_[i] = ((pixels_[i] >> 1) & 0x7F7F7F) + 0x808080;
    return;
  }
  const auto l = static_cast<std::uint32_t>(level);
  for (std::size_t i = 0; i < count; ++i)
    pixels_[i] = MapChannels(pixels_[i], [l](std::uint32_t c, int) { return c * (256 - l) / 256 + l; });
}

void CDib::HorizontalTint(int x, int y, int w, int h, int leftColour, int rightColour) {
  TintRect(*this, x, y, w, h, leftColour, rightColour, true);
}

void CDib::VerticalTint(int x, int y, int w, int h, int topColour, int bottomColour) {
  TintRect(*this, x, y, w, h, topColour, bottomColour, false);
}
