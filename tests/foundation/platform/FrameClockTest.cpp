#include "foundation/platform/FrameClock.h"

#include <gtest/gtest.h>

#include "PlatformRig.h"
#include "foundation/platform/InputSettings.h"

namespace {

class FrameClockTest : public PlatformTest {
 protected:
  // Runs the first (late) frame so that the schedule starts from now.
  void StartSchedule(int fps) {
    SetFrameRate(fps);
    SyncFrame();
  }
};

TEST_F(FrameClockTest, FirstFrameIsLateAndStartsTheScheduleAtNow) {
  SetFrameRate(30);
  SyncFrame();
  EXPECT_DOUBLE_EQ(GetNextFrameTime(), kClockStart);
  EXPECT_DOUBLE_EQ(Clock().Now(), kClockStart);  // no wait
}

TEST_F(FrameClockTest, FrameEndsOneFrameLengthAfterThePreviousEnd) {
  StartSchedule(30);
  double previousEnd = GetNextFrameTime();
  Clock().Advance(10);  // drawing
  SyncFrame();
  EXPECT_NEAR(GetNextFrameTime(), previousEnd + 1000.0 / 30, 1e-9);
  EXPECT_GE(Clock().Now(), previousEnd + 1000.0 / 30);
  EXPECT_LE(Clock().Now(), previousEnd + 1000.0 / 30 + Clock().YieldStep());
}

// The processor is given back by sleeping for all but the last moments of a
// wait; yields fill only what is left.
TEST_F(FrameClockTest, WaitSleepsAllButItsLastMoments) {
  StartSchedule(30);
  Clock().Advance(3);
  const double target = GetNextFrameTime() + 1000.0 / 30;
  const long yields = Clock().Yields();
  SyncFrame();
  int slept = 0;
  for (int ms : Clock().Sleeps()) slept += ms;
  EXPECT_GE(slept, 1000.0 / 30 - 3 - 2);
  EXPECT_LE(Clock().Yields() - yields, 2.0 / Clock().YieldStep() + 1);
  EXPECT_GE(Clock().Now(), target);
  EXPECT_LE(Clock().Now(), target + Clock().YieldStep());
}

TEST_F(FrameClockTest, LateFrameReturnsAtOnceAndLosesTheTime) {
  StartSchedule(30);
  Clock().Advance(50);
  double lateAt = Clock().Now();
  long yields = Clock().Yields();
  SyncFrame();
  EXPECT_EQ(Clock().Yields(), yields);
  EXPECT_DOUBLE_EQ(GetNextFrameTime(), lateAt);
  // The next frame is a full frame length later: no burst to catch up.
  SyncFrame();
  EXPECT_NEAR(GetNextFrameTime(), lateAt + 1000.0 / 30, 1e-9);
}

TEST_F(FrameClockTest, WaitFromLastFrameCountsFromTheFrameEnd) {
  StartSchedule(30);
  Clock().Advance(5);
  SyncFrame();
  double frameEnd = GetNextFrameTime();
  WaitFromLastFrame(1000);
  EXPECT_DOUBLE_EQ(GetNextFrameTime(), frameEnd + 1000);
  EXPECT_GE(Clock().Now(), frameEnd + 1000);
  EXPECT_LE(Clock().Now(), frameEnd + 1000 + Clock().YieldStep());

  // After an overrun it returns at once and the schedule restarts from now.
  Clock().Advance(3000);
  double now = Clock().Now();
  WaitFromLastFrame(1000);
  EXPECT_DOUBLE_EQ(Clock().Now(), now);
  EXPECT_DOUBLE_EQ(GetNextFrameTime(), now);
}

TEST_F(FrameClockTest, WaitFromNowWaitsTheWholeTimeAndPumpsNothing) {
  PushQuit();  // would close the program if anything pumped
  double start = Clock().Now();
  WaitFromNow(250);
  EXPECT_GE(Clock().Now(), start + 250);
  EXPECT_LE(Clock().Now(), start + 250 + Clock().YieldStep());
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

TEST_F(FrameClockTest, MeasuredRateChangesOnlyEveryTenthFrame) {
  StartSchedule(30);
  std::vector<double> rates;
  for (int frame = 2; frame <= 20; ++frame) {
    Clock().Advance(10);
    SyncFrame();
    rates.push_back(GetMeasuredFps());
  }
  // Frames 2..9 keep 0; frame 10 measures from the clock's origin (far too
  // low); frames 11..19 keep it; frame 20 measures the real rate.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rates[i], 0.0) << "frame " << i + 2;
  EXPECT_GT(rates[8], 0.0);
  EXPECT_LT(rates[8], 1.0);
  for (int i = 9; i < 18; ++i) EXPECT_EQ(rates[i], rates[8]) << "frame " << i + 2;
  EXPECT_NEAR(rates[18], 30.0, 0.1);
}

TEST_F(FrameClockTest, RatesBelowOneAreIgnored) {
  SetFrameRate(45);
  double length = GetFrameLength();
  SetFrameRate(0);
  EXPECT_DOUBLE_EQ(GetFrameLength(), length);
  SetFrameRate(-5);
  EXPECT_DOUBLE_EQ(GetFrameLength(), length);
}

TEST_F(FrameClockTest, ResetFpsFollowsTheGameSpeedAndDefaultsOutsideTheTable) {
  const struct {
    int speed;
    int fps;
  } cases[] = {{0, 20}, {1, 30}, {2, 45}, {7, 30}, {-1, 30}};
  for (const auto& c : cases) {
    SetFrameRate(60);
    g_GameSpeed = c.speed;
    ResetFPS();
    EXPECT_DOUBLE_EQ(GetFrameLength(), 1000.0 / c.fps) << "speed " << c.speed;
  }
}

}  // namespace
