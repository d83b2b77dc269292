// The camera glide of a cast: its pictures, its end point and its tints.

#include <vector>

#include "foundation/graphics/ScreenRig.h"
#include "game/world/PanCamera.h"
#include "game/world/ViewState.h"

namespace {

using PanCameraTest = ScreenTest;

// The tables show where the division truncates. Darkening at frame 3 of 6 gives 255 - 127 * 3 / 6
// = 255 - 63 = 192, while undarkening gives 128 + 63 = 191, so the two are not mirror images.
TEST(PanTintLevelTest, TintsUseIntegerDivisionOverTheFrames) {
  const std::vector<int> darken = {255, 234, 213, 192, 171, 150, 128};
  const std::vector<int> undarken = {128, 149, 170, 191, 212, 233, 255};
  const std::vector<int> whiten = {0, 21, 42, 64, 85, 106, 128};
  for (int i = 0; i <= 6; ++i) {
    EXPECT_EQ(PanTintLevel(1, i, 6), darken[i]) << i;
    EXPECT_EQ(PanTintLevel(-1, i, 6), undarken[i]) << i;
    EXPECT_EQ(PanTintLevel(2, i, 6), whiten[i]) << i;
    // Kind -2 is the exact reverse of kind 2: at frame 1 it gives 128 * 5 / 6 = 106, where 128 -
    // 128 / 6 would give 107.
    EXPECT_EQ(PanTintLevel(-2, i, 6), whiten[6 - i]) << i;
    EXPECT_EQ(PanTintLevel(0, i, 6), -1);
    EXPECT_EQ(PanTintLevel(3, i, 6), -1);
  }
  // No frames: the end point's tint.
  EXPECT_EQ(PanTintLevel(1, 0, 0), 128);
  EXPECT_EQ(PanTintLevel(-2, 0, 0), 0);
}

// Both ends are shown, so 6 frames make 7 pictures and 0 frames still make one. A negative count
// shows nothing and leaves the camera at 9.
TEST_F(PanCameraTest, GlidesInFramesPlusOnePicturesAndEndsOnTheTarget) {
  PanCamera(0, 0, 60, -30, 6, 0);
  EXPECT_EQ(flips_.size(), 7u);
  EXPECT_EQ(g_CameraX, 60);
  EXPECT_EQ(g_CameraY, -30);
  flips_.clear();
  PanCamera(0, 0, 9, 9, 0, 1);
  EXPECT_EQ(flips_.size(), 1u);
  EXPECT_EQ(g_CameraX, 9);
  flips_.clear();
  PanCamera(0, 0, 5, 5, -1, 1);
  EXPECT_TRUE(flips_.empty());
  EXPECT_EQ(g_CameraX, 9);
  g_CameraX = g_CameraY = 0;
}

}  // namespace
