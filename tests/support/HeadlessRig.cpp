/*
 * Redirects the platform layer's message boxes, clock, waits and exit into memory.
 * InstallHeadlessDefaults sets up the whole process; each HeadlessTest then puts its own recorder
 * and clock in place and takes them out again in TearDown. A written line stays pending until the
 * next box takes it.
 */
#include "support/HeadlessRig.h"

#include <cstdlib>

#include "foundation/platform/Clock.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Exit.h"

void RecordedMessageBoxes::ShowError(const char* text) {
  boxes_.push_back({false, text, IsCursorShown(), TakePendingLine()});
}

bool RecordedMessageBoxes::AskYesNo(const char* text) {
  boxes_.push_back({true, text, IsCursorShown(), TakePendingLine()});
  // The box is recorded even when no answer is queued.
  if (answers_.empty()) return false;
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void RecordedMessageBoxes::WriteLine(const std::string& line) {
  lines_.push_back(line);
  linePending_ = true;
}

void RecordedMessageBoxes::Clear() {
  boxes_.clear();
  answers_.clear();
  lines_.clear();
  // Must be reset along with lines_, or the next box would read the back of an empty vector.
  linePending_ = false;
}

std::string RecordedMessageBoxes::TakePendingLine() {
  if (!linePending_) return {};
  linePending_ = false;
  // Only the newest line goes to the box: after "a" and "b", the box gets "b" and "a" stays in
  // lines_ alone.
  return lines_.back();
}

void TestClock::Sleep(int ms) {
  sleeps_.push_back(ms);
  now_ += ms;
  if (onSleep_) onSleep_(ms);
}

std::vector<std::string> RecordedMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes_) texts.push_back(box.text);
  return texts;
}

namespace {
// Boxes raised outside any HeadlessTest land here, so none is ever shown.
RecordedMessageBoxes g_DefaultBoxes;
}  // namespace

void HeadlessTest::SetUp() {
  SetMessageBoxSink(&boxes_);
  SetClockSource([this] { return clock_.Now(); });
  SetClockWaitHooks([this] { clock_.Yield(); }, [this](int ms) { clock_.Sleep(ms); });
}

void HeadlessTest::TearDown() {
  SetMessageBoxSink(&g_DefaultBoxes);
  // The installed lambdas hold this fixture's address, so they must go before it is destroyed.
  SetClockSource({});
  SetClockWaitHooks({}, {});
}

void InstallHeadlessDefaults() {
  // The 1 overrides a value already in the environment. SDL reads these when its subsystems start,
  // so this has to run earlier.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetMessageBoxSink(&g_DefaultBoxes);
  SetExitHook([](int code) { throw ProgramExit{code}; });
}

// fontconfig keeps process-wide caches (its default languages among them)
// that only its own shutdown would free; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
