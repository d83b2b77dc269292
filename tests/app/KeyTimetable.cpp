/*
 * Holds key changes by poll number until that poll is sent; sending erases the entry, so a change
 * set afterwards for the same number waits for another Send.
 */
#include "KeyTimetable.h"

#include <algorithm>

#include "AppRig.h"

void CKeyTimetable::At(int poll, SDL_Scancode code, bool down) {
  auto& keys = keys_[poll];
  if (std::find(keys.begin(), keys.end(), std::pair{code, down}) == keys.end()) keys.emplace_back(code, down);
}

void CKeyTimetable::Tap(int poll, SDL_Scancode code) {
  At(poll, code, true);
  At(poll + 1, code, false);
}

void CKeyTimetable::Send(int poll) {
  auto due = keys_.find(poll);
  if (due == keys_.end()) return;
  for (auto [code, down] : due->second) SendKeyToGame(code, down);
  keys_.erase(due);
}
