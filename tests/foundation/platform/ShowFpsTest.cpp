#include <gtest/gtest.h>

#include <string>

#include "PlatformRig.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MainWindow.h"

namespace {

// Every character is one full-ink pixel at the pen, two pixels apart; the
// codes asked for are recorded.
class CDotGlyphs : public IGlyphSource {
 public:
  int GetAscent() override { return 0; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    if (code != '|') asked += static_cast<char>(code);
    glyph = CGlyph{1, 1, 0, 0, 2, {64}};
    return true;
  }
  std::string asked;
};

class ShowFpsTest : public PlatformTest {
 protected:
  void TearDown() override {
    SetFpsLookSource({});
    g_Screen = nullptr;
    PlatformTest::TearDown();
  }
};

TEST_F(ShowFpsTest, DrawsTheRateWithAShadow) {
  // Late frames 10000 / 29.9 ms apart for ten frames measure 29.9.
  SetFrameRate(1000);
  for (int frame = 0; frame < 20; ++frame) {
    Clock().Advance(10000.0 / 29.9 / 10);
    SyncFrame();
  }
  ASSERT_NEAR(GetMeasuredFps(), 29.9, 1e-6);

  CDib screen(640, 480);
  g_Screen = &screen;
  CDotGlyphs font;
  const int shadow = 0x102030, rate = 0xF0E0D0;
  SetFpsLookSource([&] { return CFpsLook{&font, shadow, rate}; });
  ShowFPS();

  EXPECT_EQ(font.asked, "FPS: 29.9FPS: 29.9");
  // "F" of the shadow at (1, 1), then "F" of the text at (0, 0); the space
  // (the fifth character) draws nothing.
  EXPECT_EQ(static_cast<int>(screen.Row(1)[1]), shadow);
  EXPECT_EQ(static_cast<int>(screen.Row(0)[0]), rate);
  EXPECT_EQ(static_cast<int>(screen.Row(0)[16]), rate);
  EXPECT_EQ(static_cast<int>(screen.Row(0)[8]), 0);
  EXPECT_EQ(static_cast<int>(screen.Row(1)[9]), 0);
}

}  // namespace
