#pragma once
// Keys for the whole program under test by the poll of its input at which
// each goes down or up, sent to the main window as the keyboard would.

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

class CKeyTimetable {
 public:
  // A key going down or up at the poll; a second of the same at the same
  // poll is one.
  void At(int poll, SDL_Scancode code, bool down);
  // Down at the poll, up at the next: a press the game sees once.
  void Tap(int poll, SDL_Scancode code);
  // Sends the poll's keys in the order they were set and forgets them.
  void Send(int poll);
  // Keys are set for the poll and not yet sent.
  bool Has(int poll) const { return keys_.count(poll) > 0; }
  bool Empty() const { return keys_.empty(); }
  void Clear() { keys_.clear(); }

 private:
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> keys_;
};
