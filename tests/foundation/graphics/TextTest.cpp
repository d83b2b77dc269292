#include <gtest/gtest.h>

#include <climits>

#include "FakeGlyphs.h"
#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::At;
using picture_test::Make;
using picture_test::PixelsOf;
using picture_test::SetPixels;

constexpr int kWhite = 0xFFFFFF;

TEST(TextTest, GlyphTopLeftLandsAtAscentMinusOrigin) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  CDib dib(20, 20);
  EXPECT_EQ(dib.DrawText(3, 2, "A", &font, kWhite, 256), 1);
  // (x + ox, y + ascent - oy) = (4, 4), a 3 x 4 box.
  const auto set = SetPixels(dib, 0);
  ASSERT_EQ(set.size(), 12u);
  EXPECT_EQ(set.front(), "4,4");
  EXPECT_EQ(set.back(), "6,7");
}

TEST(TextTest, LineFeedStartsALineHeightLowerAtX) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  CDib dib(30, 40);
  dib.DrawText(3, 2, "\nA", &font, kWhite, 256);
  EXPECT_EQ(SetPixels(dib, 0).front(), "4,16");  // 12 lower
  CDib two(30, 40);
  two.DrawText(3, 2, "AA\nA", &font, kWhite, 256);
  EXPECT_EQ(At(two, 9, 4), 0xFFFFFFu);   // the second A, 5 further
  EXPECT_EQ(At(two, 4, 16), 0xFFFFFFu);  // back at x on the next line
}

TEST(TextTest, SpacesAdvanceWithoutDrawing) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  CDib dib(40, 20);
  dib.DrawText(0, 0, "  A", &font, kWhite, 256);
  EXPECT_EQ(SetPixels(dib, 0).front(), "13,2");  // two advances of 6, then ox 1
  CDib wide(40, 20);
  font.asked.clear();
  wide.DrawText(0, 0, "\x81\x40" "A", &font, kWhite, 256);
  EXPECT_EQ(font.asked, (std::vector<unsigned>{'|', 0x8140, 'A'}));
  EXPECT_EQ(SetPixels(wide, 0).front(), "17,2");
  EXPECT_EQ(SetPixels(wide, 0).size(), 12u);
}

TEST(TextTest, DoubleByteCodesAndLoneLeadBytes) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  CDib dib(40, 20);
  font.asked.clear();
  dib.DrawText(0, 0, "\x82\xA0" "A\x82", &font, kWhite, 256);
  // The lone lead byte at the end is not fetched: the text ends there.
  EXPECT_EQ(font.asked, (std::vector<unsigned>{'|', 0x82A0, 'A'}));
  EXPECT_EQ(At(dib, 0, 1), 0xFFFFFFu);
  EXPECT_EQ(At(dib, 17, 2), 0xFFFFFFu);
  // Unknown characters draw nothing and do not advance; a byte from 0x80 is unsigned.
  CDib other(40, 20);
  font.asked.clear();
  other.DrawText(0, 0, "\x01\xB1" "A", &font, kWhite, 256);
  EXPECT_EQ(font.asked, (std::vector<unsigned>{'|', 0x01, 0xB1, 'A'}));
  EXPECT_EQ(SetPixels(other, 0).front(), "1,2");
}

TEST(TextTest, LevelsAndAlphaBlendTheColour) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  struct Case {
    int alpha;
    std::uint32_t expected[5];  // channel 0x40 under levels 0, 16, 32, 64, 65, colour 0xC0
  };
  // a = g * 4 at full strength, else g * alpha / 64; d' = (d (256 - a) + c a) / 256.
  const Case cases[] = {
      {256, {0x40, 0x60, 0x80, 0xC0, 0x40}},
      {1000, {0x40, 0x60, 0x80, 0xC0, 0x40}},
      {128, {0x40, 0x50, 0x60, 0x80, 0x40}},
      {1, {0x40, 0x40, 0x40, 0x40, 0x40}},
  };
  for (const Case& c : cases) {
    CDib dib;
    Make(dib, 5, 1, [](int, int) { return 0x7A404040u; });
    EXPECT_EQ(dib.DrawText(0, 0, "g", &font, 0xC0C0C0, c.alpha), 1);
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(At(dib, x, 0), 0x7A000000u | c.expected[x] * 0x010101u) << "alpha " << c.alpha << " x " << x;
  }
  CDib dib(5, 1);
  EXPECT_EQ(dib.DrawText(0, 0, "g", &font, kWhite, 0), 0);
  EXPECT_EQ(dib.DrawText(0, 0, "g", &font, kWhite, INT_MIN), 0);
  EXPECT_TRUE(SetPixels(dib, 0).empty());
}

TEST(TextTest, GlyphsAreCutAtThePictureNotTheClip) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  CDib dib(6, 6);
  dib.clip = CClipRect{2, 2, 3, 3};
  dib.DrawText(4, -6, "A", &font, kWhite, 256);  // box (5, -4)-(7, -1): off the top
  EXPECT_TRUE(SetPixels(dib, 0).empty());
  dib.DrawText(4, -4, "A", &font, kWhite, 256);  // box rows -2..1, columns 5..7
  EXPECT_EQ(SetPixels(dib, 0), (std::vector<std::string>{"5,0", "5,1"}));
  const int extremes[] = {INT_MIN, -1, INT_MAX};
  for (int x : extremes)
    for (int y : extremes) dib.DrawText(x, y, "A\nA A\x82\xA0", &font, kWhite, 256);
}

TEST(TextTest, AlwaysOneWithoutGlyphsOrText) {
  CFakeGlyphs none;
  CDib dib(8, 8);
  EXPECT_EQ(dib.DrawText(0, 0, "abc\n\x82\xA0", &none, kWhite, 1), 1);
  EXPECT_EQ(dib.DrawText(0, 0, "abc", nullptr, kWhite, 256), 1);
  EXPECT_EQ(dib.DrawText(0, 0, nullptr, &none, kWhite, 256), 1);
  EXPECT_TRUE(SetPixels(dib, 0).empty());
}

TEST(TextTest, MalformedGlyphIsNotDrawn) {
  CFakeGlyphs font;
  CGlyph bad;
  bad.width = 4;
  bad.height = 4;
  bad.advance = 4;
  bad.levels.assign(3, 64);  // fewer levels than the box holds
  font.glyphs['x'] = bad;
  CDib dib(8, 8);
  EXPECT_EQ(dib.DrawText(0, 0, "x", &font, kWhite, 256), 1);
  EXPECT_TRUE(SetPixels(dib, 0).empty());
}

}  // namespace
