// The system and input rows on the headless rig: a main window under the
// dummy driver, the test clock, injected key events, recorded message boxes
// and dialogs, and a mixer that plays nothing.

#include <filesystem>
#include <fstream>

#include "BuiltinRig.h"
#include "foundation/graphics/ScreenRig.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/InputDialog.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/SoundEffects.h"
#include "support/TempDir.h"

namespace {

// Calls system and input rows by name and checks both their results and what they leave behind:
// cursor counter, script cells, recorded boxes, frame length and clock. Key events go through the
// SDL queue and are seen at a poll, while dialogs are answered by a responder and boxes by queued
// answers. Times are differences of the test clock, read before and after a call. Sound backend,
// responder and game speed outlive a single call, so they are put back when a test is done with
// them.
class SystemBuiltinsTest : public ScreenTest, public CBuiltinCaller {
 protected:
  void TearDown() override {
    // A responder may capture a test's locals by reference, so none may stay set after the test
    // body has ended.
    SetInputDialogResponder({});
    ScreenTest::TearDown();
  }
  // The cursor's display counter, read without moving it.
  static int CursorCounter() {
    // Showing adds one and hiding takes it off again; the second call returns the counter after
    // both, which is the value before them.
    ShowCursor(true);
    return ShowCursor(false);
  }
  SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // The event carries the main window's id, as a real key event for that window would.
    event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return event;
  }
};

TEST_F(SystemBuiltinsTest, KeysAndOutOfRangeCodes) {
  ResetKeyboard();
  int first = -1;
  // The poll number need not start at 0, so the first one seen becomes the base. Z goes down at
  // poll 0 and up at poll 2; polls 1 and 3 push nothing.
  SetInputFeeder([&](int poll) {
    if (first < 0) first = poll;
    if (poll - first == 0 || poll - first == 2) {
      SDL_Event event = Key(SDL_SCANCODE_Z, poll == first);
      SDL_PushEvent(&event);
    }
  });
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    Call("PeekAllMessage");
    states.push_back(CallInt("GetKey", {I(0x5A)}));
  }
  // One state per poll: 2 when the key has just gone down, 3 while it stays down, 1 when it has
  // just come up, 0 afterwards.
  EXPECT_EQ(states, (std::vector<int>{2, 3, 1, 0}));
  for (const auto& [name, code] : std::vector<std::pair<std::string, int>>{
           {"GetKey", 256}, {"GetKey", -1}, {"GetJoy", 44}, {"SysButton", -1}, {"SysButton", 36}, {"GetAxis", 6}})
    EXPECT_EQ(CallInt(name, {I(code)}), 0) << name << " " << code;
}

TEST_F(SystemBuiltinsTest, CursorStateMovesTheCounterOncePerChange) {
  const int start = CursorCounter();
  Call("ShowCursor", {I(1)});
  // 5 is the same state as 1, since both are non-zero, so the counter stays at start + 1 instead
  // of reaching start + 2.
  Call("ShowCursor", {I(5)});
  EXPECT_EQ(CursorCounter(), start + 1);
  Call("ShowCursor", {I(0)});
  Call("ShowCursor", {I(0)});
  EXPECT_EQ(CursorCounter(), start);
}

TEST_F(SystemBuiltinsTest, InputStringStoresOnlyOnOk) {
  const int start = CursorCounter();
  const ScriptAddr text = NewCell();
  AssignStringCell(text, "old");
  std::string askedPrompt;
  int counterInside = 0;
  SetInputDialogResponder([&](const char* prompt) -> std::optional<std::string> {
    askedPrompt = prompt;
    counterInside = CursorCounter();
    return std::string("勇者");
  });
  EXPECT_EQ(CallInt("InputString", {S("名前は？"), P(text)}), 1);
  EXPECT_EQ(askedPrompt, "名前は？");
  EXPECT_EQ(counterInside, start + 1);  // the cursor shows while the dialog is open
  EXPECT_STREQ(ReadStringCell(text).GetText(), "勇者");
  EXPECT_EQ(CallInt("InputString", {S("?"), P(0)}), 1);  // a null pointer stores nothing

  // An empty optional stands for a cancelled dialog: the row gives 0, the cell keeps the earlier
  // answer and the cursor counter returns to its start.
  SetInputDialogResponder([](const char*) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_EQ(CallInt("InputString", {S("?"), P(text)}), 0);
  EXPECT_STREQ(ReadStringCell(text).GetText(), "勇者");
  EXPECT_EQ(CursorCounter(), start);
}

TEST_F(SystemBuiltinsTest, MessageBoxesShowScriptTextsAsTheyAre) {
  Call("SysDialog", {S("%d%s")});
  // One answer is queued for two questions. The first call takes it and gives 1; the second finds
  // the queue empty and gives 0.
  Boxes().QueueAnswer(true);
  EXPECT_EQ(CallInt("YesNoDialog", {S("続けますか？")}), 1);
  EXPECT_EQ(CallInt("YesNoDialog", {S("%n")}), 0);
  // The percent signs arrive unchanged, which shows that a script's text is not used as a format
  // string.
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"%d%s", "続けますか？", "%n"}));
  EXPECT_FALSE(Boxes().Boxes()[0].yesNo);
  EXPECT_TRUE(Boxes().Boxes()[1].yesNo);
}

TEST_F(SystemBuiltinsTest, SoundsWaitForTheirLength) {
  CFakeSoundBackend backend;
  TempDir dir;
  SetSoundBackend(&backend);
  std::filesystem::create_directories(dir.Path() / "SOUND");
  std::ofstream(dir.Path() / "SOUND" / "beep.wav") << "wave";
  SetSoundScenarioFolder(dir.Path().string());
  // Backend and scenario folder are set before InitSound, and the file exists by then.
  ASSERT_TRUE(InitSound());
  backend.waveLengthMs = 500;
  EXPECT_EQ(CallInt("PlaySound", {S("a.wv"), I(0)}), 0);
  const double start = Clock().Now();
  // The file on disk is beep.wav, so the lookup has to ignore case. The second argument 1 asks for
  // the wait.
  EXPECT_EQ(CallInt("PlaySound", {S("BEEP.WAV"), I(1)}), 1);
  EXPECT_GE(Clock().Now() - start, 400.0);  // the wait counts from the frame's end
  EXPECT_EQ(CallInt("PlayMusic", {S("x.mp"), I(1)}), 0);
  // The backend is a local of this test: sound shuts down while it still exists, then the pointer
  // to it is dropped.
  ShutdownSound();
  SetSoundBackend(nullptr);
}

TEST_F(SystemBuiltinsTest, WaitsAndFrameRates) {
  ForgetFlips();
  double start = Clock().Now();
  Call("Wait", {I(1000)});
  EXPECT_GE(Clock().Now() - start, 1000.0);
  // Wait lets the time pass without polling input.
  EXPECT_EQ(polls_, 0);
  start = Clock().Now();
  Call("AWait", {I(200)});
  EXPECT_LE(Clock().Now() - start, 201.0);
  EXPECT_GE(CallDouble("Timer"), Clock().Now() - 0.5);

  Call("SetFPS", {I(20)});
  // 20 frames a second make 1000 / 20 = 50 ms a frame.
  EXPECT_DOUBLE_EQ(GetFrameLength(), 50.0);
  // The first SyncFrame brings the clock to a frame's end, so that the next one measures a whole
  // frame.
  Call("SyncFrame");
  const double t0 = Clock().Now();
  Call("SyncFrame");
  EXPECT_NEAR(Clock().Now() - t0, 50.0, 0.5);
  // Zero and negative rates are ignored; the 50 ms set before stay in force.
  Call("SetFPS", {I(0)});
  Call("SetFPS", {I(-5)});
  EXPECT_DOUBLE_EQ(GetFrameLength(), 50.0);
  Call("SyncFrame");  // still returns
  for (int i = 0; i < 20; ++i) Call("SyncFrame");
  EXPECT_NEAR(CallDouble("GetFPS"), 20.0, 0.5);

  // Game speeds 0, 1 and 2 stand for 20, 30 and 45 frames a second, or 50, about 33.3 and about
  // 22.2 ms.
  const double lengths[] = {50.0, 1000.0 / 30, 1000.0 / 45};
  for (int speed = 0; speed < 3; ++speed) {
    g_GameSpeed = speed;
    Call("ResetFPS");
    EXPECT_DOUBLE_EQ(GetFrameLength(), lengths[speed]);
  }
  g_GameSpeed = 1;

  ForgetFlips();
  Call("FlipScreen");
  EXPECT_EQ(flips_.size(), 1u);
}

TEST_F(SystemBuiltinsTest, CursorPositionGoesThroughCheckedPointers) {
  const ScriptAddr x = NewCell(), y = NewCell();
  // The sentinel makes a call that stores nothing show up in the comparison below.
  WriteScript<int>(x, -99);
  Call("GetCursorPos", {P(x), P(y)});
  int cx = 0, cy = 0;
  ASSERT_TRUE(GetCursorClientPos(&cx, &cy));
  EXPECT_EQ(ReadScript<int>(x), cx);
  EXPECT_EQ(ReadScript<int>(y), cy);
  // Null pointers are accepted and skipped, but address 4 is neither null nor a valid cell and
  // raises the script fault, even though the x pointer is good.
  Call("GetCursorPos", {P(0), P(0)});
  EXPECT_THROW(Call("GetCursorPos", {P(x), P(4)}), CScriptFault);
}

}  // namespace
