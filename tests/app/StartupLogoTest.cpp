// The start-up logo on a main window under the dummy video driver.

#include "app/StartupLogo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../foundation/graphics/ScreenRig.h"
#include "foundation/core/Cp932.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/FontGlyphSource.h"

namespace {

// Every character is a box of the cell's width minus a margin, its ink
// falling off from the top, advancing by half the cell (as half-width
// characters do) or the whole cell (double-byte).
class CFakeGlyphs : public IGlyphSource {
 public:
  explicit CFakeGlyphs(int cell) : cell_(cell) {}
  int GetAscent() override { return cell_ * 7 / 8; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    bool wide = code > 0xFF;
    // With a cell of 40, a half-width character is 16 wide and advances 20, a double-byte one is
    // 36 wide and advances 40; both are 34 high.
    glyph.width = (wide ? cell_ : cell_ / 2) - 4;
    glyph.height = cell_ - 6;
    glyph.originX = 2;
    glyph.originY = GetAscent() - 3;
    glyph.advance = static_cast<std::int16_t>(wide ? cell_ : cell_ / 2);
    glyph.levels.resize(glyph.width * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
      // Levels run from 0 to 64. Adding the code makes different characters look different, and
      // the result is the same on every machine.
      for (int x = 0; x < glyph.width; ++x) glyph.levels[y * glyph.width + x] = (x + y + code) % 65;
    }
    return true;
  }

 private:
  int cell_;
};

class StartupLogoTest : public ScreenTest {
 protected:
  // Made-up glyphs keep the pictures, and so the golden checksum, independent of the fonts
  // installed.
  void Play() {
    CFakeGlyphs mincho40(40), mincho80(80), gothic40(40);
    PlayStartupLogoWith(mincho40, mincho80, gothic40);
  }
};

TEST_F(StartupLogoTest, RunsTenFadeFramesAndSeventyThreeMoreAtTheRateInForce) {
  SyncFrame();  // the schedule starts now
  double start = Clock().Now();
  Play();
  EXPECT_EQ(flips_.size(), 83u);
  EXPECT_EQ(polls_, 83);
  // 83 frames at 30 a second take about 2766.7 ms.
  EXPECT_NEAR(Clock().Now() - start, 83 * 1000.0 / 30, 1.0);
}

TEST_F(StartupLogoTest, TheGridFadesInOverTheBlackScreen) {
  Play();
  const CDib& grid = g_WorkScreens[0];
  // The mask leaves out the top byte, so just the three colour channels are compared.
  EXPECT_EQ(grid.Row(400)[0] & 0xFFFFFF, 0x404040u);    // on the line v = 800
  EXPECT_EQ(grid.Row(479)[639] & 0xFFFFFF, 0x404040u);  // on the line v = 639
  EXPECT_EQ(g_WorkScreens[2].Row(240)[320], 0u);        // the black it came from
}

TEST_F(StartupLogoTest, TheCaptionFramesOnlyEverAddLight) {
  CDib previous(640, 480);
  int frame = 0;
  int decreases = 0;
  onFlip_ = [&](const CDib& picture) {
    // The first ten flips are the fade and are only copied; flip 10, counted from 0, is the first
    // compared, against flip 9.
    if (frame++ >= 10) {
      for (int i = 0; i < 640 * 480; ++i) {
        std::uint32_t now = picture.Pixels()[i];
        std::uint32_t before = previous.Pixels()[i];
        // Channels are compared one by one because the whole number can rise while one falls: from
        // 0x0100FF to 0x020000 blue drops from 255 to 0.
        for (int shift = 0; shift <= 16; shift += 8) {
          decreases += ((now >> shift) & 0xFF) < ((before >> shift) & 0xFF);
        }
      }
    }
    // Copied on every flip, the fade's too, and after the comparison, so previous holds the frame
    // just before.
    picture.PlainStamp(&previous, 0, 0, 0, 0, 640, 480);
  };
  Play();
  EXPECT_EQ(decreases, 0);
  // And the captions did arrive.
  EXPECT_NE(flips_.back().checksum, flips_[9].checksum);
}

TEST_F(StartupLogoTest, TheLastFrameMatchesItsGoldenChecksum) {
  Play();
  // Tied to the shapes CFakeGlyphs draws as well as to the logo, so a change to either changes
  // this value.
  EXPECT_EQ(flips_.back().checksum, 5244480178577261230ull);
}

TEST_F(StartupLogoTest, ClosingTheWindowDuringTheLogoShutsDown) {
  onFlip_ = [this](const CDib&) {
    // Queued at the 40th of 83 flips, the close has to be noticed before the 41st.
    if (flips_.size() == 40) QueueClose();
  };
  EXPECT_THROW(Play(), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(flips_.size(), 40u);
}

TEST(StartupLogoTiles, GroundTilesTruncateTowardZero) {
  CDib picture(400, 40);
  for (int y = 0; y < 40; ++y) {
    // Within 200 columns each pixel has its own value, so an equal value proves where a tile pixel
    // came from: (60, 0) holds 0x3D0001. Adding 1 keeps the picture clear of the colour key 0.
    for (int x = 0; x < 400; ++x) picture.Row(y)[x] = 0x10000 * (x % 200 + 1) + y + 1;
  }
  CDib tile;
  MakeGroundTile(picture, 0, tile);
  ASSERT_TRUE(tile.HasSize(60, 30));
  EXPECT_EQ(tile.colorKey, 0);
  // Distances of -1, 0 and 1 from column 40, halved toward zero, all give 0. Rounding down would
  // send column 39 to -1, outside the picture.
  for (int x : {39, 40, 41}) EXPECT_EQ(tile.Row(0)[x], picture.Row(0)[0]) << x;
  EXPECT_EQ(tile.Row(0)[38], 0u);
  // Tile 3 takes its slice from column 60.
  MakeGroundTile(picture, 3, tile);
  EXPECT_EQ(tile.Row(0)[40], picture.Row(0)[60]);
}

TEST(StartupLogoTiles, WallTilesShearDownHalfAPixelPerColumn) {
  CDib picture(320, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 320; ++x) picture.Row(y)[x] = 0x10000 * (x + 1) + y + 1;
  }
  CDib tile;
  MakeWallTile(picture, 1, 100, tile);
  ASSERT_TRUE(tile.HasSize(40, 100));
  EXPECT_EQ(tile.colorKey, 0);
  // Wall tile 1 starts at picture column 40, so its column 10 reads column 50. That column is
  // sheared down by 10 / 2 = 5 rows, so row 50 reads row 45.
  EXPECT_EQ(tile.Row(50)[10], picture.Row(45)[50]);
  EXPECT_EQ(tile.Row(4)[10], 0u);    // above the sheared slice
  EXPECT_EQ(tile.Row(99)[39], 0u);   // below it: row 80 of the picture
  EXPECT_EQ(tile.Row(98)[39], picture.Row(79)[79]);
}

TEST(StartupLogoCaptions, FitTheirPicturesInBytesAndWholeCharacters) {
  // One byte takes half a cell of width: 400 / 20 = 20, 320 / 40 = 8, 240 / 20 = 12 and again 400
  // / 20 = 20.
  const int limits[4] = {20, 8, 12, 20};
  for (int i = 0; i < 4; ++i) {
    const char* caption = kLogoCaptions[i];
    EXPECT_LE(static_cast<int>(std::strlen(caption)), limits[i]) << i;
    for (const char* p = caption; *p; p = NextChar(p)) {
      if (IsLeadByte(static_cast<unsigned char>(*p))) {
        // An assertion, not an expectation: it leaves before NextChar could step past the end of a
        // caption cut inside a character.
        ASSERT_NE(p[1], '\0') << "caption " << i << " cut";
      }
    }
  }
}

// With the real fonts every caption's ink stays inside its picture.
TEST(StartupLogoCaptions, DrawnInTheirFontsTheyLieInsideTheirPictures) {
  struct Case {
    int caption;
    int size;
    const char* face;
    int width;
    int height;
  } cases[] = {
      {0, 40, "ＭＳ 明朝", 400, 40},
      {1, 80, "ＭＳ 明朝", 320, 80},
      {2, 40, "ＭＳ 明朝", 240, 40},
      {3, 40, "ＭＳ ゴシック", 400, 40},
  };
  for (const Case& c : cases) {
    CFont font(c.size, kFontWeightNormal, false, 0x31, c.face);
    // A substitute font has other measurements, so the limits below would say nothing about the
    // captions.
    if (font.GetFamily().find("IPA") == std::string::npos) GTEST_SKIP() << "the IPA fonts are not installed";
    int x = 0;
    int ascent = font.GetAscent();
    for (const char* p = kLogoCaptions[c.caption]; *p;) {
      const char* next = NextChar(p);
      // The first byte is the high one: 0x82 0xA0 becomes 0x82A0. The casts keep bytes from 0x80
      // up from turning negative where char is signed.
      unsigned code = next - p == 2 ? static_cast<unsigned char>(p[0]) * 256u + static_cast<unsigned char>(p[1])
                                    : static_cast<unsigned char>(p[0]);
      CGlyph glyph;
      // A space is not drawn, only advanced over.
      if (font.GetGlyph(code, glyph) && code != ' ' && glyph.width > 0) {
        EXPECT_GE(x + glyph.originX, 0) << c.caption;
        EXPECT_LE(x + glyph.originX + glyph.width, c.width) << "caption " << c.caption;
        // originY counts upward from the baseline and the picture's rows downward: ascent 35,
        // originY 32 and height 34 cover rows 3 to 36.
        EXPECT_GE(ascent - glyph.originY, 0) << c.caption;
        EXPECT_LE(ascent - glyph.originY + glyph.height, c.height) << "caption " << c.caption;
      }
      // Spaces move the pen too. GetGlyph stands first in the condition above so that it fills in
      // their advance before they are ruled out.
      x += glyph.advance;
      p = next;
    }
  }
}

}  // namespace
