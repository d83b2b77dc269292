#include "support/HeadlessRig.h"

#include <cstdlib>

#include "foundation/platform/Clock.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Exit.h"

void RecordedMessageBoxes::ShowError(const char* text) {
  boxes_.push_back({false, text, IsCursorShown()});
}

bool RecordedMessageBoxes::AskYesNo(const char* text) {
  boxes_.push_back({true, text, IsCursorShown()});
  if (answers_.empty()) return false;
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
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
}

void HeadlessTest::TearDown() {
  SetMessageBoxSink(&g_DefaultBoxes);
  SetClockSource({});
}

void InstallHeadlessDefaults() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetMessageBoxSink(&g_DefaultBoxes);
  SetExitHook([](int code) { throw ProgramExit{code}; });
}
