#include "foundation/platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/platform/InputSettings.h"
#include "foundation/platform/KeyCodes.h"

namespace {

// The table that stands in for the system's key state: whether each key is
// down now, and a sticky bit for "pressed since the last poll", so that a key
// tapped between two polls still counts as down at the next one.
struct CKeyTable {
  bool down[kKeyCodeCount] = {};
  bool pressedSincePoll[kKeyCodeCount] = {};
  std::uint8_t current[kKeyCodeCount] = {};
  std::uint8_t previous[kKeyCodeCount] = {};
};

CKeyTable g_Keys;
int g_PollCount = 0;
std::function<void(int)> g_Feeder;

void SetKey(int code, bool down) {
  if (code <= 0 || code >= kKeyCodeCount) return;
  g_Keys.down[code] = down;
  if (down) g_Keys.pressedSincePoll[code] = true;
}

// A generic modifier (Shift, Ctrl, Alt) is down while either side is.
void SetKeyWithGeneric(const CVkCodes& codes, bool down) {
  SetKey(codes.code, down);
  if (!codes.generic) return;
  int left = 0, right = 0;
  switch (codes.generic) {
    case Vk::kShift: left = 0xA0; right = 0xA1; break;
    case Vk::kControl: left = 0xA2; right = 0xA3; break;
    case Vk::kMenu: left = 0xA4; right = 0xA5; break;
  }
  SetKey(codes.generic, g_Keys.down[left] || g_Keys.down[right]);
}

// Sees every event as it enters the queue, however the queue is drained
// later (the pump, the dialog's loop, or not at all between two polls).
int KeyWatch(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event->key.repeat) break;  // auto-repeat changes nothing
      SetKeyWithGeneric(ScancodeToVk(event->key.keysym.scancode), event->type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetKey(MouseButtonToVk(event->button.button), event->type == SDL_MOUSEBUTTONDOWN);
      break;
  }
  return 0;
}

// The joystick as the system's capability record describes it: axis ranges
// (an absent axis has minimum = maximum = 0) and the button count.
struct CPad {
  SDL_Joystick* joystick = nullptr;
  int present = 0;
  std::uint32_t axisMin[kPadAxisCount] = {};
  std::uint32_t axisMax[kPadAxisCount] = {};
  std::uint32_t high[kPadAxisCount] = {};
  std::uint32_t low[kPadAxisCount] = {};
  int axisValue[kPadAxisCount] = {kAxisCentre, kAxisCentre, kAxisCentre, kAxisCentre, kAxisCentre, kAxisCentre};
  std::uint8_t current[kPadCodeCount] = {};
  std::uint8_t previous[kPadCodeCount] = {};
};

CPad g_Pad;

constexpr int kMaxDriverJoysticks = 160;
constexpr std::uint32_t kAxisRangeMax = 65535;
constexpr int kFirstButtonCode = 12;
constexpr int kButtonMaskBits = 32;

void CentreAxes() {
  for (int& value : g_Pad.axisValue) value = kAxisCentre;
}

void ClosePad() {
  if (g_Pad.joystick) SDL_JoystickClose(g_Pad.joystick);
  g_Pad = CPad{};
}

void ComputeThresholds() {
  for (int i = 0; i < kPadAxisCount; ++i) {
    double min = g_Pad.axisMin[i];
    double span = static_cast<double>(g_Pad.axisMax[i]) - min;
    g_Pad.high[i] = static_cast<std::uint32_t>(min + span * 0.75);
    g_Pad.low[i] = static_cast<std::uint32_t>(min + span * 0.25);
  }
}

int ScaleAxis(int i, std::uint32_t position) {
  if (g_Pad.axisMax[i] == g_Pad.axisMin[i]) return 0;
  double scaled = (static_cast<double>(position) - g_Pad.axisMin[i]) * kAxisRangeMax /
                  (static_cast<double>(g_Pad.axisMax[i]) - g_Pad.axisMin[i]);
  return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(kAxisRangeMax)));
}

void PollPad() {
  std::memcpy(g_Pad.previous, g_Pad.current, sizeof g_Pad.current);
  std::memset(g_Pad.current, 0, sizeof g_Pad.current);
  // A pad unplugged after start-up reads like no pad, not like a stick
  // pushed into every low corner.
  if (!SDL_JoystickGetAttached(g_Pad.joystick)) {
    CentreAxes();
    return;
  }
  SDL_JoystickUpdate();
  int axes = SDL_JoystickNumAxes(g_Pad.joystick);
  for (int i = 0; i < kPadAxisCount; ++i) {
    std::uint32_t position = 0;
    if (i < axes) position = static_cast<std::uint32_t>(SDL_JoystickGetAxis(g_Pad.joystick, i) + 32768);
    g_Pad.axisValue[i] = ScaleAxis(i, position);
    g_Pad.current[2 * i] = position > g_Pad.high[i];
    g_Pad.current[2 * i + 1] = position < g_Pad.low[i];
  }
  int buttons = std::min(SDL_JoystickNumButtons(g_Pad.joystick), kButtonMaskBits);
  for (int b = 0; b < buttons; ++b) g_Pad.current[kFirstButtonCode + b] = SDL_JoystickGetButton(g_Pad.joystick, b) != 0;
}

int State(const std::uint8_t* current, const std::uint8_t* previous, int index) {
  return current[index] * 2 + previous[index];
}

}  // namespace

void InitKeyboard() {
  // Removing first keeps one watch however often this runs, also after the
  // platform was shut down and started again (which drops every watch).
  SDL_DelEventWatch(KeyWatch, nullptr);
  SDL_AddEventWatch(KeyWatch, nullptr);
}

void InitJoystick() {
  ClosePad();
  if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  int count = SDL_NumJoysticks();
  g_Pad.present = count > 0 && count < kMaxDriverJoysticks ? count : 0;
  if (!g_Pad.present) return;
  g_Pad.joystick = SDL_JoystickOpen(0);
  int buttons = g_Pad.joystick ? SDL_JoystickNumButtons(g_Pad.joystick) : 0;
  if (buttons <= 0) {
    ClosePad();
    return;
  }
  int axes = SDL_JoystickNumAxes(g_Pad.joystick);
  for (int i = 0; i < kPadAxisCount && i < axes; ++i) g_Pad.axisMax[i] = kAxisRangeMax;
  ComputeThresholds();
  // What is already down when the pad is found reads as held, not as a new
  // press: the start-up looks for the pad only after the title's first
  // picture, and a button held through the launch must not cut the title.
  PollPad();
  std::memcpy(g_Pad.previous, g_Pad.current, sizeof g_Pad.current);
}

void PollInput() {
  if (g_Feeder) g_Feeder(g_PollCount);
  ++g_PollCount;
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_PumpEvents();
  std::memcpy(g_Keys.previous, g_Keys.current, sizeof g_Keys.current);
  for (int vk = 0; vk < kKeyCodeCount; ++vk) g_Keys.current[vk] = g_Keys.down[vk] || g_Keys.pressedSincePoll[vk];
  std::memset(g_Keys.pressedSincePoll, 0, sizeof g_Keys.pressedSincePoll);
  if (g_Pad.present) PollPad();
}

int GetKeyInput(int vk) {
  if (vk < 0 || vk >= kKeyCodeCount) return 0;
  return State(g_Keys.current, g_Keys.previous, vk);
}

int GetPadInput(int code) {
  if (code < 0 || code >= kPadCodeCount || !g_Pad.present) return 0;
  return State(g_Pad.current, g_Pad.previous, code);
}

int GetPadAxis(int axis) {
  if (axis < 0 || axis >= kPadAxisCount) return 0;
  return g_Pad.axisValue[axis];
}

int GetButtonInput(int button) {
  if (button < 0 || button >= kGameButtonCount) return 0;
  return GetPadInput(g_PadMap[button]) | GetKeyInput(static_cast<int>(g_KeyMap[button]));
}

bool IsTriggeredWithRepeat(bool isButton, int code, int* counter) {
  constexpr int kRepeatDelay = 10;
  int state = isButton ? GetButtonInput(code) : GetKeyInput(code);
  if (state == 2) return true;
  if (state == 3) {
    if (*counter >= kRepeatDelay) return true;
    ++*counter;
    return false;
  }
  *counter = 0;
  return false;
}

void SetInputFeeder(std::function<void(int)> feeder) { g_Feeder = std::move(feeder); }

void ResetKeyboard() {
  g_Keys = CKeyTable{};
  g_PollCount = 0;
}
