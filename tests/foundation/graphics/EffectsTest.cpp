/*
 * Checks the colour effects and tints against values worked out by hand, on single pixels first
 * and then on areas. Single pixels show the arithmetic, its rounding down and the levels that
 * change nothing. The larger pictures show where an effect applies: full darkness and lightness
 * stay inside the clip rectangle, and tints are cut at the picture without shifting their
 * gradient. The last test makes sure that the unused top byte comes out as zero.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::At;
using picture_test::Make;
using picture_test::PixelsOf;

// One pixel through an effect.
template <class Effect>
std::uint32_t Apply(std::uint32_t pixel, Effect effect) {
  // A new picture is one pixel, so Row(0)[0] is the whole of it and its clip covers it.
  CDib dib;
  dib.Row(0)[0] = pixel;
  effect(dib);
  return At(dib, 0, 0);
}

TEST(EffectsTest, PixelRules) {
  struct Case {
    const char* what;
    std::uint32_t in;
    void (*effect)(CDib&);
    std::uint32_t out;
  };
  // Divisions by 256 round down. Darkness 64 turns 0x33 = 51 into 51 * 64 / 256 = 12, and
  // lightness 64 turns 200 into 200 * 192 / 256 + 64 = 214 = 0xD6. Darkness 256 and above and
  // lightness 0 and below change nothing, so even the top byte stays, while the other levels clear
  // it.
  const Case cases[] = {
      {"nega", 0xFF123456, [](CDib& d) { d.EffectNega(); }, 0x00EDCBA9},
      {"monotone white", 0xFFFFFF, [](CDib& d) { d.EffectMonotone(0xFFFFFF); }, 0xFEFEFE},
      {"monotone black", 0x000000, [](CDib& d) { d.EffectMonotone(0xFFFFFF); }, 0},
      // grey of (200, 100, 50) = int(60.0168 + 58.89104 + 5.74635) = 124
      {"monotone tinted", 0xAAC86432, [](CDib& d) { d.EffectMonotone(0x80FF40); }, (62u << 16) | (123u << 8) | 31u},
      {"darkness 128", 0xFFC86433, [](CDib& d) { d.EffectDarkness(128); }, 0x00643219},
      {"darkness 64", 0xFFC86433, [](CDib& d) { d.EffectDarkness(64); }, 0x0032190C},
      {"darkness 256", 0xFFC86433, [](CDib& d) { d.EffectDarkness(256); }, 0xFFC86433},
      {"darkness INT_MAX", 0x00C86433, [](CDib& d) { d.EffectDarkness(INT_MAX); }, 0x00C86433},
      {"lightness 128 of black", 0, [](CDib& d) { d.EffectLightness(128); }, 0x808080},
      {"lightness 128 of white", 0xFFFFFF, [](CDib& d) { d.EffectLightness(128); }, 0xFFFFFF},
      {"lightness 64", 0xFFC86433, [](CDib& d) { d.EffectLightness(64); }, 0x00D68B66},
      {"lightness 0", 0xFFC86433, [](CDib& d) { d.EffectLightness(0); }, 0xFFC86433},
      {"lightness INT_MIN", 0xC86433, [](CDib& d) { d.EffectLightness(INT_MIN); }, 0xC86433},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.in, c.effect), c.out) << c.what << std::hex << " got " << Apply(c.in, c.effect);
}

TEST(EffectsTest, FullLevelsFillOnlyTheClipRectangle) {
  for (int dark = 0; dark < 2; ++dark) {
    CDib dib;
    Make(dib, 6, 6, [](int, int) { return 0x808080u; });
    // Right and bottom are not part of the rectangle: columns 1 to 3 and rows 2 to 4 are filled, 9
    // of the 36 pixels.
    dib.clip = CClipRect{1, 2, 4, 5};
    if (dark) dib.EffectDarkness(0);
    else dib.EffectLightness(256);
    const std::uint32_t fill = dark ? 0u : 0xFFFFFFu;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
        EXPECT_EQ(At(dib, x, y), inside ? fill : 0x808080u) << x << "," << y;
      }
  }
}

// The level-128 fast paths equal the general rule for every channel value.
TEST(EffectsTest, HalfLevelFastPathsEqualTheFormula) {
  for (std::uint32_t c = 0; c < 256; ++c) {
    // The three channels run through the values in different orders, so a carry from one channel
    // into the next or a mix-up of channels would show. For c = 1 they are 1, 254 and 7.
    const std::uint32_t pixel = c | ((255 - c) << 8) | (((c * 7) & 0xFF) << 16);
    // Works on one channel at a time and puts the results together with a zero top byte, as the
    // fast paths must.
    auto rule = [&](auto f) {
      std::uint32_t out = 0;
      for (int n = 0; n < 3; ++n) out |= f((pixel >> (8 * n)) & 0xFF) << (8 * n);
      return out;
    };
    EXPECT_EQ(Apply(pixel, [](CDib& d) { d.EffectDarkness(128); }), rule([](std::uint32_t v) { return v * 128 / 256; }));
    EXPECT_EQ(Apply(pixel, [](CDib& d) { d.EffectLightness(128); }),
              rule([](std::uint32_t v) { return v * (256 - 128) / 256 + 128; }));
  }
}

TEST(EffectsTest, HorizontalAndVerticalTints) {
  for (int vertical = 0; vertical < 2; ++vertical) {
    CDib dib;
    // A strip of 256 pixels, lying or standing, so that a pixel's index in memory is also its step
    // in the gradient.
    Make(dib, vertical ? 1 : 256, vertical ? 256 : 1, [](int, int) { return 0xFFFFFFFFu; });
    if (vertical) dib.VerticalTint(0, 0, 1, 256, 0, 0xFFFFFF);
    else dib.HorizontalTint(0, 0, 256, 1, 0, 0xFFFFFF);
    const std::uint32_t first = dib.Pixels()[0];
    const std::uint32_t last = dib.Pixels()[255];
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0xFEFEFEu);  // tint (255 * 255) / 256 = 254, and 255 * 254 / 255 = 254
    // 255 * 128 / 256 = 127, and 255 * 127 / 255 = 127 = 0x7F.
    EXPECT_EQ(dib.Pixels()[128], 0x7F7F7Fu);  // tint 127
  }
}

// Cut to the picture; what is kept has the tint of its place in the whole rectangle.
TEST(EffectsTest, TintsAreCutAtThePicture) {
  CDib whole, cut;
  Make(whole, 40, 10, [](int x, int y) { return 0xC0C0C0u + static_cast<std::uint32_t>(x + y); });
  // Holds the same colours as columns 15 to 24 of the whole picture. The sums added stay at 48 or
  // less, so 0xC0 grows to 0xF0 at most and does not carry into the next channel.
  Make(cut, 10, 10, [](int x, int y) { return 0xC0C0C0u + static_cast<std::uint32_t>(x + 15 + y); });
  whole.HorizontalTint(0, -5, 40, 20, 0x102030, 0xF0E0D0);
  // Starting at -15 puts column 0 of this picture at step 15 of the 40, the same step as column 15
  // of the whole. A gradient begun anew at the picture's edge would fail here.
  cut.HorizontalTint(-15, -5, 40, 20, 0x102030, 0xF0E0D0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(cut, x, y), At(whole, x + 15, y)) << x << "," << y;
  Make(whole, 10, 40, [](int x, int y) { return 0xC0C0C0u + static_cast<std::uint32_t>(x + y); });
  Make(cut, 10, 10, [](int x, int y) { return 0xC0C0C0u + static_cast<std::uint32_t>(x + y + 25); });
  whole.VerticalTint(-3, 0, 20, 40, 0x102030, 0xF0E0D0);
  // The same downwards: row 0 is step 25 of the 40.
  cut.VerticalTint(-3, -25, 20, 40, 0x102030, 0xF0E0D0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(cut, x, y), At(whole, x, y + 25)) << x << "," << y;
  // Empty and extreme rectangles.
  const std::vector<std::uint32_t> before = PixelsOf(cut);
  const int values[] = {INT_MIN, -1, 0, INT_MAX};
  for (int a : values)
    for (int b : values) {
      // Each of these rectangles has a width or height of 0, so no pixel may change, whatever the
      // other values are.
      cut.HorizontalTint(a, 0, b, 0, 0, 0);
      cut.VerticalTint(0, a, 0, b, 0, 0);
      cut.HorizontalTint(a, a, 0, b, 0, 0);
    }
  EXPECT_EQ(PixelsOf(cut), before);
  // No pixels are compared after these two calls, which only have to return. The first rectangle
  // ends at -1, left of the picture, and the end of the second does not fit into an int.
  cut.HorizontalTint(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0xFFFFFF);
  cut.VerticalTint(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0xFFFFFF);
}

TEST(EffectsTest, EffectsLeaveTopBytesZero) {
  // Darkness and lightness appear with 77 for the general rule and 128 for the fast path, as each
  // has to clear the top byte itself.
  auto effects = std::vector<void (*)(CDib&)>{
      [](CDib& d) { d.EffectNega(); },        [](CDib& d) { d.EffectMonotone(0xFF00FF); },
      [](CDib& d) { d.EffectDarkness(77); },  [](CDib& d) { d.EffectDarkness(128); },
      [](CDib& d) { d.EffectLightness(77); }, [](CDib& d) { d.EffectLightness(128); },
      [](CDib& d) { d.HorizontalTint(0, 0, 1, 1, 0xFFFFFF, 0); },
      [](CDib& d) { d.VerticalTint(0, 0, 1, 1, 0xFFFFFF, 0); },
  };
  // The pixel goes in with 0xFF on top, so a zero there can only come from the effect.
  for (auto effect : effects) EXPECT_EQ(Apply(0xFF808080, effect) >> 24, 0u);
}

}  // namespace
