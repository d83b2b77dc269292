#pragma once
// The headless test rig: a clock that moves only when a test says, message
// boxes that are recorded and answered from a queue instead of shown, and an
// exit hook that turns "the program ends here" into an exception the test can
// catch. Every test program's main installs it; HeadlessTest gives each test
// a fresh one.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/platform/MessageBox.h"

// Thrown by the exit hook in place of ending the process.
struct ProgramExit {
  int code;
};

// Records every box's text (the system's Shift-JIS bytes) in order, with the
// line that it wrote to standard error before it opened.
class RecordedMessageBoxes : public IMessageBoxSink {
 public:
  struct Box {
    bool yesNo;
    std::string text;  // the caption is the real path's own (not the recorder's)
    bool cursorShown;  // whether the mouse cursor was shown while it was open
    std::string line;  // UTF-8, without its end; "" when none came before it
  };

  void ShowError(const char* text) override;
  bool AskYesNo(const char* text) override;
  // Kept for the next box; lines of boxes that a quit signal kept shut stay
  // in Lines() alone.
  void WriteLine(const std::string& line) override;

  // Answers for the next YesNoBox calls; No once the queue is empty.
  void QueueAnswer(bool yes) { answers_.push_back(yes); }

  const std::vector<Box>& Boxes() const { return boxes_; }
  // The texts of all boxes, in order.
  std::vector<std::string> Texts() const;
  // Every line written, in order, whether a box followed or not.
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear();

 private:
  std::string TakePendingLine();

  std::vector<Box> boxes_;
  std::deque<bool> answers_;
  std::vector<std::string> lines_;
  bool linePending_ = false;  // the last line waits for its box
};

// A clock that GetTimeMs reads; it starts at 0 and moves by Advance. The
// program's waits move it too: every zero-length yield by the yield step,
// every sleep by its whole length, so no test waits in real time.
class TestClock {
 public:
  void Advance(double ms) { now_ += ms; }
  void Set(double ms) { now_ = ms; }
  double Now() const { return now_; }

  void SetYieldStep(double ms) { yieldStep_ = ms; }
  double YieldStep() const { return yieldStep_; }
  void Yield() {
    ++yields_;
    now_ += yieldStep_;
  }
  void Sleep(int ms);
  long Yields() const { return yields_; }
  // The length of every sleep, in order.
  const std::vector<int>& Sleeps() const { return sleeps_; }
  // Called at every sleep after the clock moved (a test's events of the wait).
  void OnSleep(std::function<void(int)> hook) { onSleep_ = std::move(hook); }

 private:
  double now_ = 0.0;
  double yieldStep_ = 0.25;
  long yields_ = 0;
  std::vector<int> sleeps_;
  std::function<void(int)> onSleep_;
};

// The rig as a test fixture base.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordedMessageBoxes& Boxes() { return boxes_; }
  TestClock& Clock() { return clock_; }

 private:
  RecordedMessageBoxes boxes_;
  TestClock clock_;
};

// Installs the rig's defaults for a whole test program: dummy SDL drivers,
// message boxes recorded (never shown) and the exit hook.
void InstallHeadlessDefaults();
