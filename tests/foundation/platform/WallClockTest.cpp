// The wall clock: a fixed test time comes back as set, and the real one
// returns when the test lets go.

#include <gtest/gtest.h>

#include <ctime>

#include "foundation/platform/WallClock.h"

TEST(WallClockTest, AFixedTimeIsGivenUntilReleased) {
  SetWallClockForTest(MakeLocalTime(2003, 1, 2, 4, 5, 6));
  std::tm t = GetLocalWallClock();
  char text[32];
  ASSERT_GT(std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &t), 0u);
  EXPECT_STREQ(text, "01/02/03 04:05:06");
  SetWallClockForTest(std::nullopt);
  EXPECT_GE(GetLocalWallClock().tm_year, 120);  // after 2020
}
