#pragma once
// For tests whose code under test opens windows that wait for the player
// (a level-up's status screen, learning notices) without a main window:
// starts SDL's events and the keyboard watch, and taps the confirm key (Z)
// at every other poll until removed, so every wait ends after a few frames.

#include <SDL.h>

#include "foundation/platform/Input.h"

inline void ConfirmEveryWait() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
  InitKeyboard();
  SetInputFeeder([](int poll) {
    SDL_Event event{};
    event.type = poll % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = SDL_SCANCODE_Z;
    event.key.keysym.sym = SDLK_z;
    SDL_PushEvent(&event);
  });
}
