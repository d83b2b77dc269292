#pragma once
// Menus driven by a script of player actions, one entry for each window a
// menu shows the watch: the entry's keys and clicks are tapped from four
// polls after the window was shown. Every watched window is recorded with
// its place, size, style and lines.

#include <SDL.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/ui/MenuWatch.h"
#include "game/ui/WindowRig.h"
#include "support/WindowDump.h"

class MenuTest : public WindowTest {
 protected:
  // One key tap or mouse click.
  struct Act {
    bool mouse = false;
    int code = 0;  // scancode, or SDL mouse button
  };
  static Act Key(SDL_Scancode code) { return {false, code}; }
  static Act Click(Uint8 button) { return {true, button}; }
  static inline const Act kZ = Key(SDL_SCANCODE_Z);
  static inline const Act kX = Key(SDL_SCANCODE_X);
  static inline const Act kDown = Key(SDL_SCANCODE_DOWN);
  static inline const Act kUp = Key(SDL_SCANCODE_UP);

  struct Shown {
    int x, y, w, h, style;
    std::string lines;
  };

  void SetUp() override {
    WindowTest::SetUp();
    SetInputFeeder([this](int poll) { FeedActs(poll); });
    SetMenuWatch([this](const CMessageWindow& window) {
      shown.push_back({window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight(), window.GetStyle(),
                       DumpWindowLines(window)});
      if (script.empty()) return;
      int poll = lastPoll_ + 4;
      for (const Act& act : script.front()) {
        Schedule(poll, act);
        poll += 2;
      }
      script.pop_front();
    });
  }
  void TearDown() override {
    SetMenuWatch({});
    WindowTest::TearDown();
  }

  // The acts for the next windows, in order.
  void Then(std::vector<Act> acts) { script.push_back(std::move(acts)); }

  void Schedule(int poll, const Act& act) {
    for (bool down : {true, false}) {
      SDL_Event event{};
      if (act.mouse) {
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<Uint8>(act.code);
        event.button.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      } else {
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(act.code);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      }
      pending_[down ? poll : poll + 1].push_back(event);
    }
  }

  void FeedActs(int poll) {
    lastPoll_ = poll;
    if (poll > 20000) throw RunawayLoop{};
    auto it = pending_.find(poll);
    if (it == pending_.end()) return;
    for (SDL_Event event : it->second) SDL_PushEvent(&event);
    pending_.erase(it);
  }

  // The lines of every watched window that stands at (x, y).
  std::vector<std::string> LinesAt(int x, int y) const {
    std::vector<std::string> out;
    for (const Shown& s : shown) {
      if (s.x == x && s.y == y) out.push_back(s.lines);
    }
    return out;
  }

  std::deque<std::vector<Act>> script;
  std::vector<Shown> shown;

 private:
  int lastPoll_ = 0;
  std::map<int, std::vector<SDL_Event>> pending_;
};
