/*
 * Runs PeekAllMessage against a fake clock, injected SDL events and a counting input feeder, to
 * check what the pump does with and without an active window. The fixture opens a main window and
 * discards the events its creation queued, so each test starts from an empty queue. The clock's
 * list of sleeps and the poll count then show which path the pump took.
 */
#include "foundation/platform/MessagePump.h"

#include <gtest/gtest.h>

#include "PlatformRig.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"

namespace {

class MessagePumpTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetInputFeeder([this](int) { ++polls_; });
  }
  void TearDown() override {
    // The window goes before the base teardown, so events queued by its destruction are flushed
    // there too.
    window_.reset();
    PlatformTest::TearDown();
  }
  // The fake focus source: no window is active for the first inactiveChecks
  // questions.
  void InactiveFor(int inactiveChecks) {
    SetAlwaysActiveRule(false);
    // The count rises before the comparison: with 3, questions one to three answer no and the
    // fourth (4 > 3) answers yes.
    SetFocusSource([this, inactiveChecks] { return ++focusChecks_ > inactiveChecks; });
  }
  Uint32 MainId() { return window_->GetSdlWindowId(); }

  std::unique_ptr<CMainWindow> window_;
  int polls_ = 0;
  int focusChecks_ = 0;
};

TEST_F(MessagePumpTest, BackgroundWaitSleepsInHundredMillisecondSteps) {
  InactiveFor(3);
  double start = Clock().Now();
  PeekAllMessage();
  EXPECT_EQ(Clock().Sleeps(), (std::vector<int>{100, 100, 100}));
  EXPECT_DOUBLE_EQ(Clock().Now(), start + 300);
  EXPECT_EQ(polls_, 1);  // once, on return
}

TEST_F(MessagePumpTest, EventsDuringTheWaitAreDispatched) {
  InactiveFor(3);
  Clock().OnSleep([this](int) {
    // Queued inside the second sleep, so a pump that dispatches between sleeps never starts a
    // third nor reaches the feeder.
    if (Clock().Sleeps().size() == 2) PushWindowEvent(MainId(), SDL_WINDOWEVENT_CLOSE);
  });
  try {
    PeekAllMessage();
    FAIL() << "the close request during the wait did not end the program";
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(Clock().Sleeps().size(), 2u);
  EXPECT_EQ(polls_, 0);
}

TEST_F(MessagePumpTest, DummyDriverCountsAsActive) {
  PushKey(MainId(), SDL_SCANCODE_Z, true);
  PeekAllMessage();
  EXPECT_TRUE(Clock().Sleeps().empty());
  EXPECT_EQ(polls_, 1);
  EXPECT_EQ(GetKeyInput(0x5A), 2);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
  PushKey(MainId(), SDL_SCANCODE_Z, false);
}

}  // namespace
