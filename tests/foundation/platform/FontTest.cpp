// The FreeType font layer with the real IPA fonts. Glyph shapes change with
// FreeType and font package versions, so these check only that faces resolve
// and that text lands where it should, never exact pixels.

#include "foundation/platform/Font.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "foundation/graphics/Dib.h"
#include "support/TempDir.h"

namespace {

bool IpaFontsInstalled() {
  for (const char* family : {"IPAGothic", "IPAPGothic", "IPAMincho"}) {
    CFont probe(16, 400, false, 0, family);
    if (probe.GetFamily() != family) return false;
  }
  return true;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IpaFontsInstalled()) GTEST_SKIP() << "the IPA fonts are not installed (fonts-ipafont-gothic, fonts-ipafont-mincho)";
  }
};

struct Ink {
  int count = 0;
  int maxX = -1;
  int maxY = -1;
};

Ink InkOf(const CDib& dib) {
  Ink ink;
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) {
      const std::uint32_t p = dib.Row(y)[x];
      if (p == 0) continue;
      ++ink.count;
      ink.maxX = std::max(ink.maxX, x);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

// The total of all channel values: a measure of how much ink a text put down.
long InkSum(const CDib& dib) {
  long sum = 0;
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) sum += dib.Row(y)[x] & 0xFF;
  return sum;
}

TEST_F(FontTest, FacesResolveToTheIpaFamilies) {
  const struct {
    const char* face;
    int pitch;
    const char* family;
  } cases[] = {
      {"ＭＳ ゴシック", 0x31, "IPAGothic"}, {"ＭＳ 明朝", 0x31, "IPAMincho"},
      {"ＭＳ Ｐゴシック", 0x32, "IPAPGothic"}, {"ms mincho", 0x31, "IPAMincho"},
      {"", 0x32, "IPAPGothic"},             {nullptr, 0x31, "IPAGothic"},
  };
  for (const auto& c : cases) {
    CFont font(16, 400, false, c.pitch, c.face);
    EXPECT_EQ(font.GetFamily(), c.family) << (c.face ? c.face : "(null)");
  }
  // A face nobody has gets a Japanese face, not a Latin one.
  CFont unknown(16, 400, false, 0x31, "ＨＧ丸ゴシック");
  EXPECT_EQ(unknown.GetFamily(), "IPAGothic");
}

TEST_F(FontTest, SixteenPixelGothicDrawsInsideItsCell) {
  CFont font(16, 400, false, 0x31, "ＭＳ ゴシック");
  ASSERT_TRUE(font.IsUsable());
  const int ascent = font.GetAscent();
  EXPECT_GE(ascent, 1);
  EXPECT_LE(ascent, 16);
  CGlyph bar;
  ASSERT_TRUE(font.GetGlyph('|', bar));
  EXPECT_GE(bar.height, 1);
  EXPECT_LE(bar.height, 16);
  int advances = 0;
  for (unsigned code : {0x82A0u, 0x82A2u, 0x82A4u}) {
    CGlyph g;
    ASSERT_TRUE(font.GetGlyph(code, g)) << std::hex << code;
    advances += g.advance;
  }
  CDib dib(100, 40);
  EXPECT_EQ(dib.DrawText(0, 0, "あいう", &font, 0xFFFFFF, 256), 1);
  const Ink ink = InkOf(dib);
  EXPECT_GT(ink.count, 0);
  EXPECT_LT(ink.maxX, advances);
  EXPECT_LT(ink.maxY, 16);
}

TEST_F(FontTest, HalfWidthKatakanaDraws) {
  CFont font(16, 400, false, 0x31, "ＭＳ ゴシック");
  CDib dib(40, 20);
  dib.DrawText(0, 0, "\xB1", &font, 0xFFFFFF, 256);
  EXPECT_GT(InkOf(dib).count, 0);
}

TEST_F(FontTest, BoldPutsDownMoreInk) {
  CFont normal(16, 400, false, 0x31, "ＭＳ ゴシック");
  CFont bold(16, 700, false, 0x31, "ＭＳ ゴシック");
  CDib a(200, 24), b(200, 24);
  a.DrawText(0, 0, "勇者の剣 Sword", &normal, 0xFFFFFF, 256);
  b.DrawText(0, 0, "勇者の剣 Sword", &bold, 0xFFFFFF, 256);
  EXPECT_GT(InkSum(b), InkSum(a) * 11 / 10);
}

TEST_F(FontTest, ItalicSlantsTheBar) {
  CFont italic(-32, 400, true, 0x31, "ＭＳ ゴシック");
  CDib dib(40, 48);
  dib.DrawText(4, 0, "|", &italic, 0xFFFFFF, 256);
  // The mean column of the ink in the topmost and bottommost inked rows.
  auto meanX = [&](int y) {
    long sum = 0, weight = 0;
    for (int x = 0; x < dib.GetWidth(); ++x) {
      sum += static_cast<long>(x) * (dib.Row(y)[x] & 0xFF);
      weight += dib.Row(y)[x] & 0xFF;
    }
    return weight ? static_cast<double>(sum) / weight : -1.0;
  };
  int top = -1, bottom = -1;
  for (int y = 0; y < dib.GetHeight(); ++y)
    if (meanX(y) >= 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GE(top, 0);
  EXPECT_GT(meanX(top), meanX(bottom) + 2.0);
}

TEST_F(FontTest, HeightsAndExtremeParameters) {
  CFont cell(32, 400, false, 0x31, "ＭＳ 明朝");
  CFont em(-32, 400, false, 0x31, "ＭＳ 明朝");
  CFont zero(0, 400, false, 0x31, "ＭＳ 明朝");
  CFont sixteen(16, 400, false, 0x31, "ＭＳ 明朝");
  // A cell height takes the descent too, so its em is smaller than an em height's.
  CGlyph a, b;
  ASSERT_TRUE(cell.GetGlyph(0x82A0, a));
  ASSERT_TRUE(em.GetGlyph(0x82A0, b));
  EXPECT_LT(a.advance, b.advance);
  EXPECT_EQ(zero.GetAscent(), sixteen.GetAscent());
  for (int h : {INT_MIN, INT_MAX}) {
    CFont extreme(h, INT_MAX, true, INT_MIN, "ＭＳ 明朝");
    CDib dib(8, 8);
    EXPECT_EQ(dib.DrawText(0, 0, "A", &extreme, 0xFFFFFF, 256), 1);
  }
  // Unmapped single bytes and control codes have no glyph.
  CGlyph none;
  EXPECT_FALSE(sixteen.GetGlyph(0x80, none));
  EXPECT_FALSE(sixteen.GetGlyph(0xFF, none));
  EXPECT_FALSE(sixteen.GetGlyph(0x01, none));
  EXPECT_TRUE(sixteen.GetGlyph(' ', none));
  EXPECT_EQ(none.width * none.height, 0);
  EXPECT_GT(none.advance, 0);
}

// Runs without the IPA fonts too: an empty fontconfig configuration leaves
// the layer with no font at all.
TEST(FontWithoutFontsTest, NoFontDrawsNothing) {
  TempDir dir;
  {
    std::ofstream conf(dir.File("fonts.conf"));
    conf << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  }
  SetFontConfigFile(dir.File("fonts.conf").c_str());
  CFont font(16, 400, false, 0x31, "ＭＳ ゴシック");
  SetFontConfigFile(nullptr);
  EXPECT_FALSE(font.IsUsable());
  EXPECT_EQ(font.GetFamily(), "");
  CDib dib(40, 20);
  EXPECT_EQ(dib.DrawText(0, 0, "あA|", &font, 0xFFFFFF, 256), 1);
  EXPECT_EQ(InkOf(dib).count, 0);
  // The system's configuration is back for later fonts.
  CFont again(16, 400, false, 0x31, "");
  EXPECT_TRUE(again.IsUsable());
}

}  // namespace
