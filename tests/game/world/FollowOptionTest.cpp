// The frames of a choice that follow the character an option stands for.

#include "MapFixture.h"

namespace {

class FollowOptionTest : public MapTest {
 protected:
  // The hook set by a test captures that test's local variables, which are gone by now, so it is
  // unset before the base class cleans up.
  void TearDown() override {
    SetCharaCallHook({});
    MapTest::TearDown();
  }
};

TEST_F(FollowOptionTest, TheCameraGlidesInThreeFramesWithTheCharacterMarked) {
  FlatMap(6, 6, 1);
  CChara* c = WalkerAt(3, 2);
  CenterCameraOnCell(3, 2, c->GetHeightLevel());
  // The target lies 120 pixels right of the view centred on the cell.
  const int toX = g_CameraX + 120, toY = g_CameraY;
  g_CameraX = 30;
  g_CameraY = -60;
  std::vector<int> marks;
  SetCharaCallHook([&](const char* name, CChara* who) {
    if (std::string(name) == "DrawChip" && who == c) marks.push_back(who->highlight);
  });
  std::vector<std::pair<int, int>> camera;
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(FollowOptionFrame(static_cast<int>(c->GetHandle()), 1, frame));
    camera.push_back({g_CameraX, g_CameraY});
  }
  // Frames 1 and 2 stand one and two thirds of the way from (30, -60), in integer division; frame
  // 3 lands exactly on the target.
  const std::vector<std::pair<int, int>> expected = {
      {(2 * 30 + toX) / 3, (2 * -60 + toY) / 3}, {(30 + 2 * toX) / 3, (-60 + 2 * toY) / 3}, {toX, toY}};
  EXPECT_EQ(camera, expected);
  EXPECT_EQ(marks, (std::vector<int>{1, 1, 1}));
  // The mark is set only while a frame is drawn and taken back afterwards.
  EXPECT_EQ(c->highlight, 0);
}

TEST_F(FollowOptionTest, NothingToFollowLeavesTheCamera) {
  FlatMap(4, 4, 1);
  CChara* c = WalkerAt(1, 1);
  // Read while the character lives; after the delete the stale handle must find nobody.
  const std::uint32_t handle = c->GetHandle();
  g_CameraX = 5;
  g_CameraY = 6;
  // Value 0 falls back to this pointer, so it has to be null for the first refusal.
  g_DistanceRef = nullptr;
  EXPECT_FALSE(FollowOptionFrame(0, 1, 1));
  delete c;
  EXPECT_FALSE(FollowOptionFrame(static_cast<int>(handle), 1, 1));
  EXPECT_EQ(g_CameraX, 5);
  EXPECT_EQ(g_CameraY, 6);
  // Value 0 follows the reference character of the last search.
  CChara* d = WalkerAt(2, 2);
  g_DistanceRef = d;
  EXPECT_TRUE(FollowOptionFrame(0, 2, 1));
  g_DistanceRef = nullptr;
}

}  // namespace
