// The work screens, the transition loop and the fade on a real main window
// under the dummy video driver, every flipped frame recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreenRig.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/ScreenTransition.h"

namespace {

constexpr std::uint32_t kOld = 0x204060;

void FillPattern(CDib& picture, std::uint32_t seed) {
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      // Blue always carries 0x80 while kOld's blue is 0x60, so no patterned pixel can equal the
      // old colour. The seed moves red alone.
      picture.Row(y)[x] = ((x * 3 + seed) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x80 | ((x ^ y) & 0x7F);
    }
  }
}

bool SamePixels(const CDib& a, const CDib& b) {
  // The size test has to come first, because std::equal takes its length from a and would read
  // past a smaller b. All 32 bits are compared here, whereas PictureChecksum drops the top byte.
  return a.HasSize(b.GetWidth(), b.GetHeight()) &&
         std::equal(a.Pixels(), a.Pixels() + a.GetWidth() * a.GetHeight(), b.Pixels());
}

// The old picture in work screen 2 and a new one on the screen, as callers leave them.
void PrepareTransition() {
  g_Screen->FillRect(0, 0, 640, 480, kOld);
  // The save must fall between the two drawings: after FillPattern it would put the new picture in
  // slot 2 as well, and nothing would be left to change from.
  SaveScreenTo(2);
  FillPattern(*g_Screen, 1);
}

class WorkScreensTest : public ScreenTest {};

TEST_F(WorkScreensTest, ThreeScreenSizedPicturesKeepTheScreenByteForByte) {
  for (const CDib& picture : g_WorkScreens) EXPECT_TRUE(picture.HasSize(640, 480));
  FillPattern(*g_Screen, 7);
  CDib kept(640, 480);
  g_Screen->PlainStamp(&kept, 0, 0, 0, 0, 640, 480);
  SaveScreenTo(1);
  // Without this clearing the pattern would still be on the screen, and the comparison would pass
  // even if the restore copied nothing.
  g_Screen->FillRect(0, 0, 640, 480, 0);
  RestoreScreenFrom(1);
  EXPECT_TRUE(SamePixels(*g_Screen, kept));
}

TEST_F(WorkScreensTest, SlotsOutsideTheThreeDoNothing) {
  FillPattern(*g_Screen, 3);
  // A flat colour unlike the pattern makes a stray save change a slot's checksum and a stray
  // restore change the screen's.
  for (CDib& picture : g_WorkScreens) picture.FillRect(0, 0, 640, 480, 0x123456);
  std::vector<std::uint64_t> before;
  for (const CDib& picture : g_WorkScreens) before.push_back(PictureChecksum(picture));
  std::uint64_t screen = PictureChecksum(*g_Screen);
  SaveScreenTo(3);
  SaveScreenTo(-1);
  RestoreScreenFrom(3);
  RestoreScreenFrom(-1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PictureChecksum(g_WorkScreens[i]), before[i]);
  EXPECT_EQ(PictureChecksum(*g_Screen), screen);
}

class TransitionLoopTest : public ScreenTest {};

// Every frame pumps once, keeps the clock once and flips once, showing what
// the transition's drawing gives; the last shows the new picture.
TEST_F(TransitionLoopTest, EachFramePumpsDrawsWaitsAndFlipsOnce) {
  for (int type = 0; type < kTransitionTypeCount; ++type) {
    for (int frames : {1, 5, 10}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", frames " << frames);
      PrepareTransition();
      CDib newPicture(640, 480);
      g_Screen->PlainStamp(&newPicture, 0, 0, 0, 0, 640, 480);
      // The same transition drawn apart, for the frames to expect.
      SeedRandom(11);
      CScreenTransition expected(type, frames);
      CDib screen(640, 480);
      expected.Begin(screen, g_WorkScreens[2]);
      std::vector<std::uint64_t> expectedFlips;
      // The loop asks for the frame count because it can differ from the request: 1 becomes 2, and
      // types 0 and 1 turn 5 into 4.
      for (int f = 0; f < expected.GetFrameCount(); ++f) {
        expected.DrawFrame(f, screen, g_WorkScreens[2], newPicture);
        expectedFlips.push_back(PictureChecksum(screen));
      }
      ForgetFlips();
      // Type 12 shuffles its tiles with the shared random generator, so both runs need the same
      // seed to reveal the tiles in the same order.
      SeedRandom(11);
      ScreenTransition(type, frames);
      ASSERT_EQ(flips_.size(), expectedFlips.size());
      EXPECT_EQ(polls_, static_cast<int>(flips_.size()));
      for (std::size_t f = 0; f < flips_.size(); ++f) {
        EXPECT_EQ(flips_[f].checksum, expectedFlips[f]) << "frame " << f;
        if (f > 0) {
          EXPECT_NEAR(flips_[f].frameTime - flips_[f - 1].frameTime, 1000.0 / 30, 1e-6);
        }
      }
      EXPECT_EQ(flips_.back().checksum, PictureChecksum(newPicture));
      EXPECT_TRUE(SamePixels(g_WorkScreens[0], newPicture));
    }
  }
}

TEST_F(TransitionLoopTest, ARandomTypeFlipsTheFramesOfTheTypeItDraws) {
  PrepareTransition();
  SeedRandom(1234);
  // This draw advances the generator just as the out-of-range call does when it picks its own
  // type, so a tile shuffle that follows starts from the same state. Seeding again before the
  // direct call would break the match for such types.
  int type = RandInt(13);
  ScreenTransition(type, 10);
  std::vector<std::uint64_t> direct;
  for (const Flip& flip : flips_) direct.push_back(flip.checksum);
  for (int outside : {13, -1}) {
    PrepareTransition();
    ForgetFlips();
    SeedRandom(1234);
    ScreenTransition(outside, 10);
    std::vector<std::uint64_t> drawn;
    for (const Flip& flip : flips_) drawn.push_back(flip.checksum);
    EXPECT_EQ(drawn, direct) << "type " << outside;
  }
}

TEST_F(TransitionLoopTest, ClosingTheWindowMidTransitionShutsDownAndFlipsNoMore) {
  PrepareTransition();
  onFlip_ = [this](const CDib&) {
    // The rig records a flip before it calls this hook, so the close is queued during the third
    // flip. The pump of the fourth frame then finds it and the exit is thrown before that frame is
    // shown.
    if (flips_.size() == 3) QueueClose();
  };
  EXPECT_THROW(ScreenTransition(2, 10), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(flips_.size(), 3u);
}

TEST_F(TransitionLoopTest, FadingOutEndsBlackKeepsTheScreenAndLeavesThirtyFramesPerSecond) {
  // Starting from 60 makes the last check meaningful, since the rig's own setting is already 30.
  SetFrameRate(60);
  FillPattern(*g_Screen, 9);
  std::uint64_t before = PictureChecksum(*g_Screen);
  FadeOutScreen(15);
  ASSERT_EQ(flips_.size(), 15u);
  CDib black(640, 480);
  EXPECT_EQ(flips_.back().checksum, PictureChecksum(black));
  // Slot 2 holds the screen as it was before the fade, not one of the darkened frames.
  EXPECT_EQ(PictureChecksum(g_WorkScreens[2]), before);
  EXPECT_DOUBLE_EQ(GetFrameLength(), 1000.0 / 30);
}

}  // namespace
