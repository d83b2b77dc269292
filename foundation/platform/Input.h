#pragma once
// Keyboard, mouse-button and joystick input. The game never reacts to key
// events; it polls. PollInput takes a snapshot once per frame, keeping the
// one before it, and every reader returns current * 2 + previous:
// 0 up, 1 released at this poll, 2 pressed at this poll, 3 held.
//
// Keys and mouse buttons are read by Windows virtual-key code (0..255; mouse
// left 1, right 2, middle 4). Pad codes: 2i / 2i + 1 axis i (X, Y, Z, R, U, V)
// above its high / below its low threshold, 12 + b pad button b + 1.

#include <functional>

inline constexpr int kKeyCodeCount = 256;
inline constexpr int kPadCodeCount = 44;
inline constexpr int kPadAxisCount = 6;
inline constexpr int kAxisCentre = 32768;

// Starts following key and mouse-button events (idempotent); the platform's
// events must be started. The main window's registration calls it; events
// before it are not seen.
void InitKeyboard();

// Looks for the first joystick, once at start-up. A pad with no buttons
// counts as no pad. Calling it again closes the pad it opened before.
void InitJoystick();

// Takes the snapshot of all 256 keys and of the pad.
void PollInput();

int GetKeyInput(int vk);       // 0 outside 0..255
int GetPadInput(int code);     // 0 outside 0..43 and without a pad
int GetPadAxis(int axis);      // 0..65535; 0 outside 0..5
int GetButtonInput(int button);  // game button 0..35: pad state OR key state

// The auto-repeat test of menu cursors: true on the press, then quiet for 10
// calls while held, then true on every call; up or released resets the
// counter. The code is a game button when isButton, else a virtual key.
bool IsTriggeredWithRepeat(bool isButton, int code, int* counter);

// Called first by every PollInput with the running poll count, so that a
// test can inject the events of a given poll. Empty to remove.
void SetInputFeeder(std::function<void(int pollCount)> feeder);

// Forgets every key state and the poll count.
void ResetKeyboard();
