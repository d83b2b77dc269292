/*
 * Feeds the input readers made-up SDL events and a virtual joystick, then checks the state they
 * report after a poll. A state has two bits: 2 for down in this poll and 1 for down in the poll
 * before, so 2 is just pressed, 3 held, 1 just released and 0 up. The tests push events or set pad
 * values, call PollInput as a frame would, and then read. The button tests also write g_KeyMap and
 * g_PadMap, the global tables that tie a game button to a key code and a pad code.
 */
#include "foundation/platform/Input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PlatformRig.h"
#include "foundation/platform/InputSettings.h"

namespace {

class KeyboardTest : public PlatformTest {};

// The readings of one code over successive polls, with the events pushed
// before each poll.
struct CKeyScript {
  const char* name;
  std::vector<std::vector<SDL_Event>> eventsBeforePoll;
  int vk;
  // One entry per poll. The whole vectors are compared, so this must be as long as
  // eventsBeforePoll.
  std::vector<int> states;
};

// Only the type, scancode and repeat flag are set. The keycode stays zero, so a reading that
// passes must have come from the scancode.
SDL_Event Key(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

SDL_Event Mouse(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  return event;
}

// A tap that starts and ends between two polls must still read 2 and then 1, or a quick press
// would be lost. A repeated key-down never counts as a press: it leaves a held key at 3, and after
// the release it leaves the key at 0. The generic shift 0x10 covers both sides, so with both down,
// letting go of the left one still reads 3, and only the right one's release gives 1.
TEST_F(KeyboardTest, FourStatesAcrossPolls) {
  const CKeyScript scripts[] = {
      {"tap between two polls", {{Key(SDL_SCANCODE_Z, true), Key(SDL_SCANCODE_Z, false)}, {}, {}}, 0x5A, {2, 1, 0}},
      {"held", {{Key(SDL_SCANCODE_Z, true)}, {}, {}}, 0x5A, {2, 3, 3}},
      {"held then released", {{Key(SDL_SCANCODE_X, true)}, {}, {Key(SDL_SCANCODE_X, false)}, {}}, 0x58, {2, 3, 1, 0}},
      {"auto-repeat changes nothing",
       {{Key(SDL_SCANCODE_A, true)}, {Key(SDL_SCANCODE_A, true, true)}, {Key(SDL_SCANCODE_A, false)},
        {Key(SDL_SCANCODE_A, true, true)}},
       0x41,
       {2, 3, 1, 0}},
      {"mouse left", {{Mouse(SDL_BUTTON_LEFT, true)}, {Mouse(SDL_BUTTON_LEFT, false)}}, 1, {2, 1}},
      {"mouse right", {{Mouse(SDL_BUTTON_RIGHT, true)}, {}}, 2, {2, 3}},
      {"mouse middle", {{Mouse(SDL_BUTTON_MIDDLE, true), Mouse(SDL_BUTTON_MIDDLE, false)}, {}}, 4, {2, 1}},
      {"left shift sets the generic shift", {{Key(SDL_SCANCODE_LSHIFT, true)}, {}}, 0x10, {2, 3}},
      {"left shift sets its own code", {{Key(SDL_SCANCODE_LSHIFT, true)}}, 0xA0, {2}},
      {"generic shift stays while the other side is held",
       {{Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_RSHIFT, true)}, {Key(SDL_SCANCODE_LSHIFT, false)},
        {Key(SDL_SCANCODE_RSHIFT, false)}},
       0x10,
       {2, 3, 1}},
  };
  for (const CKeyScript& script : scripts) {
    SCOPED_TRACE(script.name);
    // Clears what the previous script left, since a first reading of 2 needs the key to have been
    // up in the poll before.
    ResetKeyboard();
    std::vector<int> states;
    for (const auto& events : script.eventsBeforePoll) {
      for (SDL_Event event : events) SDL_PushEvent(&event);
      PollInput();
      states.push_back(GetKeyInput(script.vk));
      // Empties the queue so that no event pushed for this poll is still there at the next one.
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    EXPECT_EQ(states, script.states);
    // Release whatever the script left held.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
      SDL_Event up = Key(static_cast<SDL_Scancode>(scancode), false);
      SDL_PushEvent(&up);
    }
    for (Uint8 button = 1; button <= 5; ++button) {
      SDL_Event up = Mouse(button, false);
      SDL_PushEvent(&up);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

// The mapping is not one to one. Return and keypad Enter share 0x0D, while right Ctrl sets both
// its own code 0xA3 and the generic 0x11, which is why it is listed twice.
TEST_F(KeyboardTest, ScancodesGiveTheirVirtualKeyCodes) {
  const struct {
    SDL_Scancode scancode;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09},        {SDL_SCANCODE_RETURN, 0x0D},
      {SDL_SCANCODE_KP_ENTER, 0x0D},  {SDL_SCANCODE_RCTRL, 0xA3},      {SDL_SCANCODE_RCTRL, 0x11},
      {SDL_SCANCODE_LALT, 0x12},      {SDL_SCANCODE_PAUSE, 0x13},      {SDL_SCANCODE_ESCAPE, 0x1B},
      {SDL_SCANCODE_SPACE, 0x20},     {SDL_SCANCODE_PAGEUP, 0x21},     {SDL_SCANCODE_PAGEDOWN, 0x22},
      {SDL_SCANCODE_END, 0x23},       {SDL_SCANCODE_HOME, 0x24},       {SDL_SCANCODE_LEFT, 0x25},
      {SDL_SCANCODE_UP, 0x26},        {SDL_SCANCODE_RIGHT, 0x27},      {SDL_SCANCODE_DOWN, 0x28},
      {SDL_SCANCODE_DELETE, 0x2E},    {SDL_SCANCODE_0, 0x30},          {SDL_SCANCODE_9, 0x39},
      {SDL_SCANCODE_A, 0x41},         {SDL_SCANCODE_Z, 0x5A},          {SDL_SCANCODE_KP_0, 0x60},
      {SDL_SCANCODE_KP_9, 0x69},      {SDL_SCANCODE_KP_MINUS, 0x6D},   {SDL_SCANCODE_F1, 0x70},
      {SDL_SCANCODE_F10, 0x79},       {SDL_SCANCODE_F24, 0x87},        {SDL_SCANCODE_MINUS, 0xBD},
      {SDL_SCANCODE_GRAVE, 0xC0},     {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
      // A Japanese keyboard: Ro, Katakana/Hiragana, Yen, Henkan, Muhenkan, Kana and its partner.
      {SDL_SCANCODE_INTERNATIONAL1, 0xE2}, {SDL_SCANCODE_INTERNATIONAL2, 0xF2}, {SDL_SCANCODE_INTERNATIONAL3, 0xDC},
      {SDL_SCANCODE_INTERNATIONAL4, 0x1C}, {SDL_SCANCODE_INTERNATIONAL5, 0x1D}, {SDL_SCANCODE_LANG1, 0x15},
      {SDL_SCANCODE_LANG2, 0x19},
  };
  for (const auto& c : cases) {
    ResetKeyboard();
    SDL_Event down = Key(c.scancode, true);
    SDL_PushEvent(&down);
    PollInput();
    EXPECT_EQ(GetKeyInput(c.vk), 2) << SDL_GetScancodeName(c.scancode);
    SDL_Event up = Key(c.scancode, false);
    SDL_PushEvent(&up);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

// The key settings store a virtual-key code per button; the Japanese keys
// have codes, so a button assigned one of them is read through it.
TEST_F(KeyboardTest, GameButtonsAssignedJapaneseKeysReadThem) {
  const struct {
    SDL_Scancode scancode;
    std::uint32_t vk;
  } keys[] = {{SDL_SCANCODE_INTERNATIONAL3, 0xDC}, {SDL_SCANCODE_INTERNATIONAL4, 0x1C},
              {SDL_SCANCODE_INTERNATIONAL5, 0x1D}, {SDL_SCANCODE_LANG1, 0x15}};
  // The maps are globals, so the entries for button 6 are put back at the end. The checks in
  // between are EXPECTs, which do not leave the test early and skip that.
  const std::uint32_t saved = g_KeyMap[6];
  const std::int32_t savedPad = g_PadMap[6];
  // With -1 the button has no pad code, so the readings below come from the key alone.
  g_PadMap[6] = -1;
  for (const auto& key : keys) {
    SCOPED_TRACE(SDL_GetScancodeName(key.scancode));
    ResetKeyboard();
    g_KeyMap[6] = key.vk;
    SDL_Event down = Key(key.scancode, true);
    SDL_PushEvent(&down);
    PollInput();
    EXPECT_EQ(GetButtonInput(6), 2);
    SDL_Event up = Key(key.scancode, false);
    SDL_PushEvent(&up);
    PollInput();
    EXPECT_EQ(GetButtonInput(6), 1);
  }
  g_KeyMap[6] = saved;
  g_PadMap[6] = savedPad;
}

// Each reader is tried one past its last index and at -1. Pad codes end at 43: two directions for
// each of six axes give 0 to 11, and 32 buttons give 12 to 43. An axis in range reads 32768 when
// there is no pad, so the 0 here marks a bad index and not a centred stick.
TEST_F(KeyboardTest, ReadersOutsideTheirRangesReadZero) {
  InitJoystick();
  PollInput();
  EXPECT_EQ(GetKeyInput(256), 0);
  EXPECT_EQ(GetKeyInput(-1), 0);
  EXPECT_EQ(GetPadInput(44), 0);
  EXPECT_EQ(GetPadInput(-1), 0);
  EXPECT_EQ(GetPadAxis(6), 0);
  EXPECT_EQ(GetPadAxis(-1), 0);
  EXPECT_EQ(GetButtonInput(36), 0);
  EXPECT_EQ(GetButtonInput(-1), 0);
}

// The feeder pushes Z during poll 1 and that same poll already reads 2, so it must run before the
// key states are worked out. The count it receives starts at 0.
TEST_F(KeyboardTest, FeederRunsFirstWithThePollCount) {
  std::vector<int> counts;
  SetInputFeeder([&](int poll) {
    counts.push_back(poll);
    if (poll == 1) {
      SDL_Event down = Key(SDL_SCANCODE_Z, true);
      SDL_PushEvent(&down);
    }
  });
  PollInput();
  EXPECT_EQ(GetKeyInput(0x5A), 0);
  PollInput();
  EXPECT_EQ(GetKeyInput(0x5A), 2);
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
}

TEST_F(KeyboardTest, AutoRepeatFiresOnThePressThenAfterTenHeldFrames) {
  g_KeyMap[4] = 0x26;
  g_PadMap[4] = -1;
  int counter = 0;
  SDL_Event down = Key(SDL_SCANCODE_UP, true);
  SDL_PushEvent(&down);
  std::vector<bool> fired;
  for (int frame = 0; frame < 16; ++frame) {
    PollInput();
    // With true the number is a game button, here 4, looked up through the maps; with false, as in
    // the last call below, it is a key code. The counter belongs to the caller and must be kept
    // from frame to frame.
    fired.push_back(IsTriggeredWithRepeat(true, 4, &counter));
  }
  std::vector<bool> expected(16, false);
  expected[0] = true;
  // Frame 0 is the press and fires. Frames 1 to 10 are the ten silent held frames, and from frame
  // 11 on it fires on every frame.
  for (int i = 11; i < 16; ++i) expected[i] = true;
  EXPECT_EQ(fired, expected);

  SDL_Event up = Key(SDL_SCANCODE_UP, false);
  SDL_PushEvent(&up);
  PollInput();
  // A call after the release sets the counter back to 0, so the next press starts a new wait.
  EXPECT_FALSE(IsTriggeredWithRepeat(false, 0x26, &counter));
  EXPECT_EQ(counter, 0);
}

// A virtual pad attached before InitJoystick.
class JoystickTest : public PlatformTest {
 protected:
  // The device must exist before InitJoystick looks for one. The handle opened here is the test's
  // own, used to set the values that the program then reads.
  void Attach(int axes, int buttons) {
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, 0);
    ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(deviceIndex_);
    ASSERT_NE(pad_, nullptr);
    InitJoystick();
  }
  // Both members are reset, so TearDown can call this again after a test has already detached the
  // pad.
  void Detach() {
    if (pad_) SDL_JoystickClose(pad_);
    pad_ = nullptr;
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
  }
  // The pad goes first, so that InitJoystick finds none and lets go of the old one while the
  // platform is still up.
  void TearDown() override {
    Detach();
    InitJoystick();  // closes the pad the program opened
    PlatformTest::TearDown();
  }
  // SDL applies the value at its next joystick update, so a poll has to come between this and a
  // reading.
  void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(pad_, axis, value); }
  void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(pad_, button, down); }
  std::vector<int> ActiveCodes() {
    std::vector<int> codes;
    for (int code = 0; code < kPadCodeCount; ++code) {
      // Bit 2 is set in both 2 and 3, so pressed and held codes are listed and one just released
      // is not.
      if (GetPadInput(code) & 2) codes.push_back(code);
    }
    return codes;
  }

  int deviceIndex_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(JoystickTest, CentredPadReadsMidAxesAndNoCodes) {
  Attach(6, 32);
  PollInput();
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(GetPadAxis(axis), 32768) << axis;
  EXPECT_TRUE(ActiveCodes().empty());
}

// An axis reading is the raw value plus 32768: 32767 gives 65535 and -32768 gives 0. Axis n sets
// code 2n at its positive end and 2n+1 at its negative end. Swinging axis 0 across therefore
// releases code 0 and presses code 1 in the same poll.
TEST_F(JoystickTest, AxesAndButtonsSetTheirCodes) {
  Attach(6, 32);
  SetAxis(0, 32767);
  PollInput();
  EXPECT_EQ(GetPadInput(0), 2);
  EXPECT_EQ(GetPadAxis(0), 65535);
  PollInput();
  EXPECT_EQ(GetPadInput(0), 3);

  SetAxis(0, -32768);
  PollInput();
  EXPECT_EQ(GetPadInput(0), 1);
  EXPECT_EQ(GetPadInput(1), 2);
  EXPECT_EQ(GetPadAxis(0), 0);

  SetAxis(0, 0);
  SetButton(0, true);
  SetButton(31, true);
  PollInput();
  // Buttons start at code 12, so button 0 is 12 and button 31 is 43. Code 1 was let go in this
  // poll and reads 1, which keeps it off the list.
  EXPECT_EQ(ActiveCodes(), (std::vector<int>{12, 43}));
}

// A missing axis reads 0, the same number as an axis pushed fully negative, yet it must not set
// the negative code. Axis 1 does exist, and at -32768 it sets code 3.
TEST_F(JoystickTest, MissingAxesReadZeroAndSetNoCodes) {
  Attach(2, 4);
  PollInput();
  for (int axis = 2; axis < 6; ++axis) EXPECT_EQ(GetPadAxis(axis), 0) << axis;
  EXPECT_TRUE(ActiveCodes().empty());
  SetAxis(1, -32768);
  PollInput();
  EXPECT_EQ(ActiveCodes(), (std::vector<int>{3}));
}

TEST_F(JoystickTest, NoPadOrAPadWithoutButtonsReadsAsNone) {
  // -1 stands for no pad at all and has to come first, while nothing is attached; 0 attaches a pad
  // with six axes and no buttons.
  for (int buttons : {-1, 0}) {
    SCOPED_TRACE(buttons);
    if (buttons == 0) Attach(6, 0);
    if (buttons < 0) InitJoystick();
    PollInput();
    PollInput();
    EXPECT_TRUE(ActiveCodes().empty());
    for (int code = 0; code < kPadCodeCount; ++code) EXPECT_EQ(GetPadInput(code), 0);
    for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(GetPadAxis(axis), 32768);
  }
}

TEST_F(JoystickTest, DetachedPadReadsLikeNoPad) {
  Attach(6, 32);
  SetAxis(0, 32767);
  SetButton(0, true);
  PollInput();
  ASSERT_EQ(ActiveCodes(), (std::vector<int>{0, 12}));
  // Pulling the pad out with inputs active must not leave them stuck: they read 1 for one poll and
  // then 0, and axis 0 goes from 65535 back to the centre.
  Detach();
  PollInput();
  EXPECT_EQ(GetPadInput(0), 1);  // released
  PollInput();
  EXPECT_TRUE(ActiveCodes().empty());
  for (int code = 0; code < kPadCodeCount; ++code) EXPECT_EQ(GetPadInput(code), 0) << code;
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(GetPadAxis(axis), 32768);
}

TEST_F(JoystickTest, GameButtonsJoinKeyAndPadStates) {
  Attach(6, 32);
  g_KeyMap[6] = 0x5A;
  g_PadMap[6] = 12;
  g_KeyMap[7] = 0x58;
  g_PadMap[7] = -1;
  SDL_Event z = Key(SDL_SCANCODE_Z, true);
  SDL_PushEvent(&z);
  PollInput();
  PollInput();  // Z held
  SetButton(0, true);
  SDL_Event x = Key(SDL_SCANCODE_X, true);
  SDL_PushEvent(&x);
  PollInput();  // pad button just pressed
  // The key is held (3) and the pad button just pressed (2). The joined state is 3, so adding the
  // second input does not look like a new press.
  EXPECT_EQ(GetButtonInput(6), 3);
  EXPECT_EQ(GetButtonInput(7), 2);  // -1 reads only the key
  SDL_Event zUp = Key(SDL_SCANCODE_Z, false);
  SDL_Event xUp = Key(SDL_SCANCODE_X, false);
  SDL_PushEvent(&zUp);
  SDL_PushEvent(&xUp);
}

}  // namespace
