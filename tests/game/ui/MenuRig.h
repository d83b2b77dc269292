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

#include "foundation/platform/Input.h"
#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "support/WindowDump.h"

class MenuTest : public WindowTest {
 protected:
  // One key tap, mouse click or pad button press, released `hold` polls
  // after the press.
  struct Act {
    enum Kind { kKey, kMouse, kPad } kind = kKey;
    int code = 0;  // scancode, SDL mouse button or pad button
    int hold = 1;
  };
  static Act Key(SDL_Scancode code, int hold = 1) { return {Act::kKey, code, hold}; }
  static Act Click(Uint8 button) { return {Act::kMouse, button}; }
  static Act PadButton(int button) { return {Act::kPad, button}; }
  static inline const Act kZ = {Act::kKey, SDL_SCANCODE_Z, 1};
  static inline const Act kX = {Act::kKey, SDL_SCANCODE_X, 1};
  static inline const Act kDown = {Act::kKey, SDL_SCANCODE_DOWN, 1};
  static inline const Act kUp = {Act::kKey, SDL_SCANCODE_UP, 1};

  struct Shown {
    int x, y, w, h, style;
    std::string lines;
    int poll;  // the last poll before it was shown
  };

  void SetUp() override {
    WindowTest::SetUp();
    SetInputFeeder([this](int poll) { FeedActs(poll); });
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) {
      if (!waiting) return;
      shown.push_back({window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight(), window.GetStyle(),
                       DumpWindowLines(window), lastPoll_});
      if (script.empty()) return;
      int poll = lastPoll_ + 4;
      for (const Act& act : script.front()) {
        Schedule(poll, act);
        poll += 1 + act.hold;
      }
      script.pop_front();
    });
  }
  void TearDown() override {
    SetWindowWatch({});
    if (pad) {
      SDL_JoystickClose(pad);
      SDL_JoystickDetachVirtual(padIndex_);
      pad = nullptr;
      InitJoystick();  // closes the pad the input layer opened
      SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    }
    WindowTest::TearDown();
  }

  // The acts for the next windows, in order.
  void Then(std::vector<Act> acts) { script.push_back(std::move(acts)); }

  void Schedule(int poll, const Act& act) {
    for (bool down : {true, false}) {
      const int at = down ? poll : poll + act.hold;
      if (act.kind == Act::kPad) {
        padPending_[at].push_back({act.code, down});
        continue;
      }
      SDL_Event event{};
      if (act.kind == Act::kMouse) {
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<Uint8>(act.code);
        event.button.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      } else {
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(act.code);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      }
      pending_[at].push_back(event);
    }
  }

  void FeedActs(int poll) {
    lastPoll_ = poll;
    if (poll > 20000) throw RunawayLoop{};
    if (auto it = pending_.find(poll); it != pending_.end()) {
      for (SDL_Event event : it->second) SDL_PushEvent(&event);
      pending_.erase(it);
    }
    if (auto it = padPending_.find(poll); it != padPending_.end()) {
      for (auto [button, down] : it->second) SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
      padPending_.erase(it);
    }
  }

  // A virtual pad with the given buttons, opened by the input layer; the
  // tear-down detaches it. The dummy driver's window never has the focus,
  // and without it the pad's changes would be dropped.
  void AttachPad(int buttons) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, buttons, 0);
    ASSERT_GE(padIndex_, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(padIndex_);
    ASSERT_NE(pad, nullptr);
    InitJoystick();
  }

  // The lines of every watched window that stands at (x, y).
  std::vector<std::string> LinesAt(int x, int y) const {
    std::vector<std::string> out;
    for (const Shown& s : shown) {
      if (s.x == x && s.y == y) out.push_back(s.lines);
    }
    return out;
  }

  int LastPoll() const { return lastPoll_; }

  std::deque<std::vector<Act>> script;
  std::vector<Shown> shown;
  SDL_Joystick* pad = nullptr;

 private:
  int lastPoll_ = 0;
  int padIndex_ = -1;
  std::map<int, std::vector<SDL_Event>> pending_;
  std::map<int, std::vector<std::pair<int, bool>>> padPending_;
};
