/*
 * Each pass of the pump takes a quit request first, then drains events, then tests for activity;
 * input is polled once the loop ends. Events and quit signals are therefore still served while the
 * caller is held in the background. Two replaceable settings, a rule and a focus source, decide
 * what counts as active.
 */
#include "foundation/platform/MessagePump.h"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/QuitSignals.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/Window.h"
#include "foundation/platform/WindowEvents.h"

namespace {

constexpr int kBackgroundSleepMs = 100;

std::optional<bool> g_AlwaysActiveRule;  // unset: follow the video driver
std::function<bool()> g_FocusSource;

// With video not started there is no driver name, and that counts as true: no window could gain
// focus to end the pump's loop.
bool DriverNeverGivesFocus() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

bool AnyWindowHasFocus() {
  if (g_FocusSource) return g_FocusSource();
  SDL_Window* focus = SDL_GetKeyboardFocus();
  return focus && FindFrame(SDL_GetWindowID(focus));
}

void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
}

}  // namespace

bool IsProgramActive() {
  // A rule set to false wins over the driver too, so even under "dummy" the focus question is then
  // asked.
  if (g_AlwaysActiveRule.value_or(DriverNeverGivesFocus())) return true;
  return AnyWindowHasFocus();
}

void PeekAllMessage() {
  for (;;) {
    // A quit signal ends the program as a close of the main window does.
    if (TakeQuitRequest()) RunShutdownEntry();
    if (SDL_WasInit(SDL_INIT_EVENTS)) DrainEvents();
    if (IsProgramActive()) break;
    SleepMs(kBackgroundSleepMs);
  }
  PollInput();
}

void SetAlwaysActiveRule(bool on) { g_AlwaysActiveRule = on; }
void SetFocusSource(std::function<bool()> anyWindowActive) { g_FocusSource = std::move(anyWindowActive); }

void ResetFocusSource() {
  g_AlwaysActiveRule.reset();
  g_FocusSource = {};
}
