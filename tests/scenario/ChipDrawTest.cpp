// Chips drawn from a small known sheet, checked by probing pixels.

#include <gtest/gtest.h>

#include "foundation/graphics/Dib.h"
#include "scenario/ChipSheets.h"
#include "scenario/MapElement.h"
#include "scenario/ScenarioFixtures.h"

namespace {

constexpr std::uint32_t kBackground = 0x123456;

// The grey of chip column i: the sheet's columns of 40 pixels are 20, 40, 60 ...
std::uint32_t Grey(int i) { return 0x010101u * static_cast<std::uint32_t>(20 * (i + 1)); }

// Both sheets hold twelve flat columns, each in its own grey, so the colour of one probed pixel
// tells which chip was drawn, and the background colour tells that nothing was.
class ChipDrawTest : public ScenarioFileTest {
 protected:
  void SetUp() override {
    ScenarioFileTest::SetUp();
    ASSERT_TRUE(g_SurfaceSheet.Create(480, 100));
    ASSERT_TRUE(g_ObjectSheet.Create(480, 100));
    g_SurfaceSheet.colorKey = g_ObjectSheet.colorKey = -1;
    for (int i = 0; i < 12; ++i) {
      g_SurfaceSheet.FillRect(40 * i, 0, 40, 100, static_cast<int>(Grey(i)));
      g_ObjectSheet.FillRect(40 * i, 0, 40, 100, static_cast<int>(Grey(i)));
    }
    ASSERT_TRUE(screen.Create(200, 200));
    screen.FillRect(0, 0, 200, 200, kBackground);
  }
  void TearDown() override {
    // The sheets are globals that outlive the fixture, so they are shrunk to one pixel and the
    // greys do not reach the next test.
    g_SurfaceSheet.Create(1, 1);
    g_ObjectSheet.Create(1, 1);
    ScenarioFileTest::TearDown();
  }
  // Drops the top byte of the pixel, so that only the 24 colour bits are compared.
  std::uint32_t At(int x, int y) const { return screen.Row(y)[x] & 0xFFFFFF; }
  // A surface whose chips lie side by side from the sheet's left edge.
  static void GiveChips(CSurfaceData& s, int count) {
    // A count of 3 gives chips at x 0, 40 and 80, which show as Grey(0), Grey(1) and Grey(2).
    for (int i = 0; i < count; ++i) {
      s.m_ChipX.push_back(40 * i);
      s.m_ChipY.push_back(0);
    }
  }

  CDib screen;
};

TEST_F(ChipDrawTest, ThicknessOutsideTheRangeDrawsNothing) {
  CSurfaceData s;
  s.m_MinThickness = 1;
  s.m_MaxThickness = 3;
  s.m_ChipsPerVariant = 3;
  GiveChips(s, 3);
  for (int t : {0, 4}) {
    s.DrawChipWithMode(&screen, 50, 50, t, 0, 0, 0);
    EXPECT_EQ(At(60, 60), kBackground) << t;
  }
  s.DrawChipWithMode(&screen, 50, 50, 2, 0, 0, 0);
  // The chip index is the thickness less the minimum: 2 - 1 = 1, the second grey.
  EXPECT_EQ(At(60, 60), Grey(1));
  EXPECT_EQ(At(60, 50 + 40), Grey(1));  // 41 rows: 10 x 2 + 21
  EXPECT_EQ(At(60, 50 + 41), kBackground);
}

TEST_F(ChipDrawTest, DirectionalSurfacesPickTheVariantsChips) {
  CSurfaceData s;
  s.m_MinThickness = 1;
  s.m_MaxThickness = 3;
  s.m_ChipsPerVariant = 3;
  s.m_Directional = 1;
  GiveChips(s, 12);
  // Each variant owns m_ChipsPerVariant chips in a row, so the index is variant x 3 + thickness -
  // minimum. Variant 1 with thicknesses 1 to 3 picks chips 3, 4 and 5.
  for (int t = 1; t <= 3; ++t) {
    s.DrawChipWithMode(&screen, 50, 50, t, 1, 0, 0);
    EXPECT_EQ(At(50, 50), Grey(3 + t - 1)) << t;
  }
  CSurfaceData plain;
  plain.m_MinThickness = plain.m_MaxThickness = plain.m_ChipsPerVariant = 1;
  GiveChips(plain, 1);
  plain.DrawChipWithMode(&screen, 50, 50, 1, 3, 0, 0);  // the variant is ignored
  EXPECT_EQ(At(50, 50), Grey(0));
}

TEST_F(ChipDrawTest, StampsByModeAndEffectBits) {
  CSurfaceData s;
  s.m_MinThickness = s.m_MaxThickness = s.m_ChipsPerVariant = 1;
  GiveChips(s, 1);
  const std::uint32_t g = Grey(0);  // 0x141414
  // Halves each channel. The mask removes the bit that the shift brings in from the channel above,
  // so 0x141414 becomes 0x0A0A0A.
  const std::uint32_t dark = (g >> 1) & 0x7F7F7F;
  // The three channels of 20 add up to 60, and a sixth of that on top of 128 gives 138, or 0x8A.
  // The tinted modes put this one value into a single channel.
  const std::uint32_t level = 128 + (3 * 20) / 6;
  struct Case {
    int mode;
    std::uint32_t bits;
    bool drawn;
    std::uint32_t colour;
  };
  // In mode 0, bit 1 darkens, bit 2 darkens and then adds 0x808080 and wins over bit 1, and bits 4
  // and 32 hide the chip. Bit 32 does not hide it in mode 1. Modes 1, 2 and 3 place the level in
  // the high, low and middle colour byte, and modes 4 and 15 draw nothing.
  const Case cases[] = {
      {0, 0, true, g},         {0, 1, true, dark},    {0, 2, true, dark + 0x808080}, {0, 3, true, dark + 0x808080},
      {0, 4, false, 0},        {0, 32, false, 0},     {1, 32, true, level << 16},    {2, 0, true, level},
      {3, 1, true, level << 8}, {4, 0, false, 0},     {15, 0, false, 0},
  };
  for (const Case& c : cases) {
    // Without repainting, the stamp of the case before would still be there and the cases that
    // draw nothing would fail.
    screen.FillRect(0, 0, 200, 200, kBackground);
    s.DrawChipWithMode(&screen, 50, 50, 1, 0, c.mode, c.bits);
    EXPECT_EQ(At(55, 55), c.drawn ? c.colour : kBackground) << c.mode << " " << c.bits;
  }
}

TEST_F(ChipDrawTest, MissingChipsAndChipsOffTheSheet) {
  CSurfaceData s;
  s.m_MinThickness = 1;
  s.m_MaxThickness = 2;
  s.m_ChipsPerVariant = 2;
  GiveChips(s, 1);  // fewer chips than the thicknesses need
  // Thickness 2 asks for chip index 1, one past the end of the list, so the draw must skip it
  // instead of reading beyond the vector.
  s.DrawChipWithMode(&screen, 50, 50, 2, 0, 0, 0);
  EXPECT_EQ(At(55, 55), kBackground);

  CSurfaceData edge;
  edge.m_MinThickness = edge.m_MaxThickness = edge.m_ChipsPerVariant = 1;
  edge.m_ChipX = {460};  // half the chip lies right of the sheet
  edge.m_ChipY = {-10};  // and ten rows above it
  edge.DrawChipWithMode(&screen, 50, 50, 1, 0, 0, 0);
  // The sheet ends at x 480, so the chip has only the 20 source columns from 460 on: x 50 to 69
  // are drawn and 70 is not. The ten rows above the sheet are skipped, not closed up, so drawing
  // starts at row 60.
  EXPECT_EQ(At(50 + 19, 60), Grey(11));
  EXPECT_EQ(At(50 + 20, 60), kBackground);
  EXPECT_EQ(At(55, 59), kBackground);

  g_SurfaceSheet.Create(1, 1);
  screen.FillRect(0, 0, 200, 200, kBackground);
  edge.m_ChipX = {0};
  edge.m_ChipY = {0};
  edge.DrawChipWithMode(&screen, 50, 50, 1, 0, 0, 0);
  EXPECT_EQ(At(51, 50), kBackground);  // only the sheet's one pixel is drawn
}

TEST_F(ChipDrawTest, ObjectChipsAndLargeOnes) {
  CObjectData o;
  o.m_Height = 1;
  o.m_Directional = 1;
  for (int i = 0; i < 4; ++i) {
    o.m_ChipX.push_back(40 * i);
    o.m_ChipY.push_back(0);
  }
  // The frame number picks the chip directly, so frame 2 shows the third grey. The height follows
  // the same sum as for surfaces, 10 x 1 + 21 = 31 rows.
  o.DrawChipWithMode(&screen, 50, 50, 2, 0, 0);
  EXPECT_EQ(At(50, 50), Grey(2));
  EXPECT_EQ(At(50, 80), Grey(2));  // 31 rows
  EXPECT_EQ(At(50, 81), kBackground);
  // Only chips 0 to 3 exist, so 4 is the first index past the list.
  for (int frame = 4; frame < 6; ++frame) {
    screen.FillRect(0, 0, 200, 200, kBackground);
    o.DrawChipWithMode(&screen, 50, 50, frame, 0, 0);
    EXPECT_EQ(At(50, 50), kBackground) << frame;
  }
  CObjectData large;
  large.m_Height = 0;
  large.m_Large = 1;
  large.m_ChipX = {0};
  large.m_ChipY = {0};
  screen.FillRect(0, 0, 200, 200, kBackground);
  large.DrawChipWithMode(&screen, 50, 50, 0, 0, 0);
  EXPECT_EQ(At(30, 40), Grey(0));        // 20 left, 10 up
  EXPECT_EQ(At(30 + 79, 40 + 40), Grey(1));  // 80 x 41: its right half is the next column
  EXPECT_EQ(At(29, 40), kBackground);
}

TEST_F(ChipDrawTest, AMissingSheetLeavesOnePixelAndStartUpGoesOn) {
  OpenMinimalScenario();
  // No picture has been written yet, so the load reports failure but still leaves a valid
  // one-pixel sheet for later draws to read from.
  EXPECT_FALSE(LoadObjectSheet());
  EXPECT_EQ(g_ObjectSheet.GetWidth(), 1);
  EXPECT_EQ(g_ObjectSheet.GetHeight(), 1);
  EXPECT_EQ(g_ObjectSheet.colorKey, -1);

  std::filesystem::create_directories(dir.Path() / "data");
  CDib picture(40, 31);
  picture.FillRect(0, 0, 40, 31, 0x102030);
  ASSERT_TRUE(picture.SaveFile((dir.Path() / "data" / "_surface.BMP").string().c_str()));
  EXPECT_TRUE(LoadSurfaceSheet());
  EXPECT_EQ(g_SurfaceSheet.GetWidth(), 40);
  EXPECT_EQ(g_SurfaceSheet.colorKey, 0);  // colour #0 of the blank scenario
  EXPECT_EQ(g_SurfaceSheet.Row(5)[5] & 0xFFFFFF, 0x102030u);
}

TEST_F(ChipDrawTest, ColumnsDrawBottomUp) {
  CSurfaceData s;
  s.m_MinThickness = 1;
  s.m_MaxThickness = 1;
  s.m_ChipsPerVariant = 1;
  GiveChips(s, 1);
  CMapCell bottom(0, 0, 0, 1, &s, 4);
  bottom.SetNext(new CMapCell(0, 0, 2, 1, nullptr, 4));
  bottom.Draw(&screen, 50, 100, 0, 0, 0);
  EXPECT_EQ(At(50, 90), Grey(0));  // the chip's top is 10 rows up
  EXPECT_EQ(At(50, 89), kBackground);
  // With a mode, a block without a surface shows the editor's marker.
  bottom.Draw(&screen, 50, 150, 0, 1, 0);
  // Counted up from y 150, the first block takes 10 rows, the gap of 2 takes 20 and the second
  // block 10, so its top lies 40 rows up.
  EXPECT_NE(At(50, 150 - 40), kBackground);
}

}  // namespace
