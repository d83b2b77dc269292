#pragma once
// The platform under test: SDL on its dummy drivers, the test clock started
// far above zero (as a real counter reads), injected events, and the
// program's platform state put back between tests.

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "support/HeadlessRig.h"

class PlatformTest : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static constexpr double kClockStart = 5.0e6;
};

// Thrown when a dialog waits for an event that the test's script does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the event script ran out") {}
};

// Events as the platform would queue them, for the window with that id.
void PushKey(Uint32 windowId, SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE, bool repeat = false);
// A key-down and its key-up.
void PushKeyPress(Uint32 windowId, SDL_Scancode scancode, Uint16 mod = KMOD_NONE);
void PushMouseButton(Uint32 windowId, Uint8 button, bool down, int x = 0, int y = 0);
// A click: the button pressed and released at (x, y).
void PushClick(Uint32 windowId, int x, int y);
void PushText(Uint32 windowId, const std::string& utf8);
// Narrow literals are Shift-JIS in this build; the platform's text is UTF-8.
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
void PushWindowEvent(Uint32 windowId, SDL_WindowEventID event);
void PushQuit();
