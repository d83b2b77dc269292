#pragma once
// From the platform's events to window messages. Platform code only: it
// speaks SDL.

#include <SDL.h>

#include <functional>

#include "foundation/platform/Window.h"

// The message that an event means for one of the program's windows. False
// when it means nothing to them, or when its top-level window is disabled
// (a disabled window takes no key, mouse or close events; it still repaints).
// The quit event counts as the main window's close request.
bool TranslateEvent(const SDL_Event& event, CWindowMessage* message);

// Translates and delivers one event.
void DispatchEvent(const SDL_Event& event);

// Waits for the next event, as SDL_WaitEvent; a pending quit signal comes
// back as the quit event. Tests replace the waiting so that a script of
// events that runs out fails instead of blocking for ever.
bool WaitNextEvent(SDL_Event* event);
void SetWaitEventHook(std::function<bool(SDL_Event*)> hook);
