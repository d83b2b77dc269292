// The camera's moves, the compass and the face window on the main window
// under the dummy driver, with an empty map (view 0 needs no size).

#include <climits>
#include <string>
#include <vector>

#include "game/kit/GameSheets.h"
#include "game/kit/WindowRig.h"
#include "game/world/Camera.h"
#include "game/world/Compass.h"
#include "game/world/Effects.h"
#include "game/world/LightCircles.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/Map.h"

namespace {

// The colour both test sheets use as colorKey. A pixel of this value is skipped when the sheet is
// drawn, so whatever was on the screen shows through.
constexpr int kKey = 0xFF00FF;

class CameraTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_Map = new CMap();
    g_ViewDir = 0;
    g_CompassWindow.Init(0, 26, 4, 2, 1);
    CreateLightCircles();
    // Each flip records the camera position of the frame just shown, which is how the scroll tests
    // see the steps of a glide and not only its end.
    onFlip_ = [this](const CDib&) { shown.push_back({g_CameraX, g_CameraY}); };
  }
  void TearDown() override {
    // The hook goes first because a test may have installed a lambda that refers to its own local
    // variables, which no longer exist here.
    SetWorldCallHook({});
    ClearParticles();
    delete g_Map;
    g_Map = nullptr;
    g_ViewDir = 0;
    g_CompassSheet.Free();
    g_FaceSheet.Free();
    WindowTest::TearDown();
  }
  // The top byte is masked off so that a pixel can be compared with a plain 0xRRGGBB value.
  std::uint32_t Pixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFF; }

  // Four 64 x 32 arrows, direction d in colour 0x404040 * (d + 1) with a key
  // pixel at each top-left corner.
  static void MakeCompass() {
    g_CompassSheet.Create(64, 128);
    g_CompassSheet.colorKey = kKey;
    for (int d = 0; d < 4; ++d) {
      g_CompassSheet.FillRect(0, 32 * d, 64, 32, 0x404040 * (d + 1));
      g_CompassSheet.Row(32 * d)[0] = kKey;
    }
  }

  std::vector<std::pair<int, int>> shown;
};

TEST_F(CameraTest, CentringOnACellAndOnAPoint) {
  CenterCameraOnCell(0, 0, 0);
  EXPECT_EQ(g_CameraX, 320);
  EXPECT_EQ(g_CameraY, 230);
  CenterCameraOnPoint(2.5f, 1.0f, 3.0f);
  int sx = 0, sy = 0;
  // Projecting the same point back through the new camera must give the middle of the 640 x 480
  // screen, so the test holds for any height and fraction without repeating the projection's
  // formula.
  g_Map->WorldToScreen(sx, sy, 2.5f, 1.0f, 3.0f, g_CameraX, g_CameraY, 0);
  EXPECT_EQ(sx, 320);
  EXPECT_EQ(sy, 240);
  // Script values far out saturate instead of wrapping.
  CenterCameraOnPoint(1e30f, 0.0f, 0.0f);
  // The projected x saturates at INT_MAX and is then taken from 320, giving -2147483327. In the
  // opposite direction 320 + 2147483648 does not fit an int, so the camera itself stops at
  // INT_MAX.
  EXPECT_EQ(g_CameraX, static_cast<int>(320LL - INT_MAX));
  CenterCameraOnPoint(-1e30f, 0.0f, 0.0f);
  EXPECT_EQ(g_CameraX, INT_MAX);
}

TEST_F(CameraTest, SetViewDirectionKeepsTwoBits) {
  // 5 is binary 101, and its low two bits give 1. -1 has all bits set, which gives 3, so turning
  // left from 0 wraps round.
  SetViewDirection(5, false);
  EXPECT_EQ(g_ViewDir, 1);
  SetViewDirection(-1, true);  // no controlled character: nothing to recentre on
  EXPECT_EQ(g_ViewDir, 3);
}

// A glide from (x0, y0) to (x1, y1), with the camera positions expected at its flips, in order.
struct ScrollCase {
  int x0, y0, x1, y1, frames;
  std::vector<std::pair<int, int>> shown;
};

TEST_F(CameraTest, ScrollCameraShowsEachStepOfTheGlide) {
  // Frame k of n shows start + (end - start) * k / n, truncated: 10 / 3 = 3, 20 / 3 = 6, then
  // exactly 10. A glide that goes nowhere shows one frame whatever the count, while a real
  // distance with 0 frames shows none. In the last case the distance is 4000000000, already beyond
  // an int before it is multiplied.
  const std::vector<ScrollCase> cases = {
      {5, 7, 5, 7, 5, {{5, 7}}},
      {0, 0, 10, 0, 3, {{3, 0}, {6, 0}, {10, 0}}},
      {0, 0, 10, 0, 0, {}},
      {4, 4, 4, 4, 0, {{4, 4}}},
      {4, 4, 4, 4, -3, {{4, 4}}},
      // Script origins far apart: the products do not overflow.
      {-2000000000, 0, 2000000000, 0, 2, {{0, 0}, {2000000000, 0}}},
  };
  for (const ScrollCase& c : cases) {
    shown.clear();
    ScrollCamera(c.x0, c.y0, c.x1, c.y1, c.frames, 0);
    EXPECT_EQ(shown, c.shown) << c.x0 << " " << c.x1 << " " << c.frames;
  }
}

TEST_F(CameraTest, ScrollCameraFlagsAdvanceEffectsDrawTheCompassAndTheStatus) {
  MakeCompass();
  std::vector<std::string> names;
  SetWorldCallHook([&](const char* name) { names.emplace_back(name); });
  CParticle& p = CParticle::Create(0xFFFFFF);
  p.size = 30.0f;
  p.shrink = 1.0f;
  // Start and end are equal in these calls, so each shows a single frame and an effect can advance
  // at most once per call.
  ScrollCamera(0, 0, 0, 0, 1, 0);
  EXPECT_EQ(p.size, 30.0f);
  // The compass window starts at tile (0, 26), so its arrow begins at pixel (16, 432) after a
  // border of one 16-pixel tile. (20, 440) is inside the arrow and clear of its key corner.
  EXPECT_NE(Pixel(20, 440), 0x404040u);
  EXPECT_TRUE(names.empty());
  ScrollCamera(0, 0, 0, 0, 1, kScrollAdvance);
  EXPECT_EQ(p.size, 29.0f);
  ScrollCamera(0, 0, 0, 0, 1, kScrollCompass);
  EXPECT_EQ(Pixel(20, 440), 0x404040u);
  EXPECT_TRUE(names.empty());
  ScrollCamera(0, 0, 0, 0, 1, kScrollMiniStatus);
  EXPECT_EQ(names, std::vector<std::string>{"ShowMiniStatus"});
}

TEST_F(CameraTest, TheCompassShowsTheViewDirectionsArrowOverItsWindow) {
  MakeCompass();
  g_CompassWindow.Open();
  g_CompassWindow.Render();
  // Taken before the arrow is drawn, this is what must still be visible through the arrow's key
  // pixel.
  const std::uint32_t window = Pixel(16, 432);
  g_ViewDir = 2;
  ShowCompass();
  EXPECT_EQ(Pixel(16, 432), window);  // the key pixel of rows 64..95
  EXPECT_EQ(Pixel(17, 432), 0xC0C0C0u);
  EXPECT_EQ(Pixel(16 + 63, 432 + 31), 0xC0C0C0u);
  EXPECT_NE(Pixel(16 + 64, 432), 0xC0C0C0u);
}

TEST_F(CameraTest, TheFaceWindowTakesItsPortraitFromTheSheet) {
  g_FaceSheet.Create(640, 256);
  g_FaceSheet.colorKey = kKey;
  g_FaceSheet.FillRect(0, 0, 640, 256, 0x808080);
  g_FaceSheet.FillRect(256, 128, 128, 128, 0x00FF00);  // portrait 8
  CMessageWindow face;
  g_Screen->FillRect(0, 0, 640, 480, 0x102030);
  // Face 0 means no face: the call returns false and leaves the background untouched.
  EXPECT_FALSE(DrawFaceWindow(&face, 2, 3, 0));
  EXPECT_EQ(Pixel(48, 64), 0x102030u);
  // Portraits count from 1, five to a row of the 640-pixel sheet. For 8, (8 - 1) % 5 = 2 and (8 -
  // 1) / 5 = 1 give the square at (256, 128). On the screen it starts one tile inside the window
  // at tile (2, 3), at pixel (48, 64).
  EXPECT_TRUE(DrawFaceWindow(&face, 2, 3, 8));
  EXPECT_EQ(face.GetWidth(), 8);
  EXPECT_EQ(face.GetHeight(), 8);
  EXPECT_EQ(Pixel(48, 64), 0x00FF00u);
  EXPECT_EQ(Pixel(48 + 127, 64 + 127), 0x00FF00u);
  // A face far beyond the sheet draws no portrait but still the window.
  g_Screen->FillRect(0, 0, 640, 480, 0x102030);
  EXPECT_TRUE(DrawFaceWindow(&face, 2, 3, 2000000000));
  EXPECT_NE(Pixel(48, 64), 0x00FF00u);
  EXPECT_NE(Pixel(48, 64), 0x808080u);
}

}  // namespace
