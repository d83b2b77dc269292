/*
 * Puts the platform's shared state to known values before each test, drops the hooks afterwards,
 * and builds the SDL events that tests inject. Each Push function fills a zeroed event and adds it
 * to the end of SDL's queue, where it waits until the code under test takes it out.
 */
#include "PlatformRig.h"

#include <unistd.h>

#include <cstring>

#include "foundation/platform/FrameClock.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/WindowEvents.h"

void PlatformTest::SetUp() {
  HeadlessTest::SetUp();
  Clock().Set(kClockStart);
  // Test programs of one build may run side by side; each holds its own lock.
  SetInstanceLockSuffix(("-test-" + std::to_string(getpid())).c_str());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Starting the subsystems can queue events of its own, such as joysticks being found; tests must
  // see only what they push.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  InitKeyboard();
  ResetKeyboard();
  ResetFrameClock();
  ResetFocusSource();
  SetShutdownEntry({});
  SetFullScreen(false);
  g_GameSpeed = 1;
}

void PlatformTest::TearDown() {
  // Hooks may capture the test object or its locals, so they are emptied before those are gone.
  SetInputFeeder({});
  SetWaitEventHook({});
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ResetFocusSource();
  HeadlessTest::TearDown();
}

void PushKey(Uint32 windowId, SDL_Scancode scancode, bool down, Uint16 mod, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// The modifiers are only written into the two events: no modifier key is pushed, and SDL's own
// keyboard state does not change.
void PushKeyPress(Uint32 windowId, SDL_Scancode scancode, Uint16 mod) {
  PushKey(windowId, scancode, true, mod);
  PushKey(windowId, scancode, false, mod);
}

void PushMouseButton(Uint32 windowId, Uint8 button, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowId;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Marks every press as a single click, however quickly two of them follow each other.
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushClick(Uint32 windowId, int x, int y) {
  PushMouseButton(windowId, SDL_BUTTON_LEFT, true, x, y);
  PushMouseButton(windowId, SDL_BUTTON_LEFT, false, x, y);
}

void PushText(Uint32 windowId, const std::string& utf8) {
  // The platform sends committed text in pieces of at most 31 bytes.
  for (std::size_t i = 0; i < utf8.size();) {
    // One byte is left for the terminator. The length then shrinks until the next piece would
    // begin on a character's first byte: eleven three-byte characters (33 bytes) go out as 30 and
    // 3, not 31 and 2.
    std::size_t length = std::min<std::size_t>(utf8.size() - i, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) --length;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::memcpy(event.text.text, utf8.data() + i, length);
    SDL_PushEvent(&event);
    i += length;
  }
}

// The event's two data fields stay zero, so a size or move event pushed this way carries no real
// measurements.
void PushWindowEvent(Uint32 windowId, SDL_WindowEventID windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = windowEvent;
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}
