#pragma once
// Menus driven by a script of answers: every window that the menu watch
// sees waiting for the player is recorded (place, size, style and its lines as the dump
// helper writes them) and gets the next answer, a string of keys tapped
// one after another, far enough apart for any window to show its text with
// the fast-text key held: 'z' confirm, 'x' cancel, 'd' down, 'u' up,
// '0'..'9' digits, 'e' Enter.

#include <string>
#include <vector>

#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "support/WindowDump.h"

class MenuScriptTest : public WindowTest {
 protected:
  struct Shown {
    int x, y, w, h, style;
    std::string lines;
    std::string aligns;  // one digit per line
  };

  void SetUp() override {
    WindowTest::SetUp();
    At(0, SDL_SCANCODE_LCTRL, true);  // fast text for the whole test
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) {
      if (waiting) OnWait(window);
    });
  }
  void TearDown() override {
    SetWindowWatch({});
    WindowTest::TearDown();
  }

  void Answer(std::initializer_list<const char*> answers) { answers_.insert(answers_.end(), answers.begin(), answers.end()); }
  bool AllAnswered() const { return next_ == answers_.size(); }
  // The lines of the n-th window that waited.
  const std::string& LinesOf(std::size_t n) const { return shown_.at(n).lines; }

  // Keys pressed together at a poll of their own, for code that reads the
  // buttons itself; a poll before it lets earlier taps go up first.
  void PressNow(std::initializer_list<SDL_Scancode> codes) {
    PeekAllMessage();
    for (SDL_Scancode code : codes) Tap(polls_, code);
    PeekAllMessage();
  }

  static SDL_Scancode Code(char key) {
    switch (key) {
      case 'z': return SDL_SCANCODE_Z;
      case 'x': return SDL_SCANCODE_X;
      case 'd': return SDL_SCANCODE_DOWN;
      case 'u': return SDL_SCANCODE_UP;
      case 'e': return SDL_SCANCODE_RETURN;
      case '0': return SDL_SCANCODE_0;
      default: return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
    }
  }

  std::vector<Shown> shown_;

 private:
  static constexpr int kGap = 40;

  void OnWait(const CMessageWindow& window) {
    std::string aligns;
    for (const auto& line : window.Lines()) aligns += static_cast<char>('0' + line->align);
    shown_.push_back({window.GetX(), window.GetY(), window.GetWidth(), window.GetHeight(), window.GetStyle(),
                      DumpWindowLines(window), aligns});
    if (next_ >= answers_.size()) return;  // the runaway guard ends the test
    int poll = polls_ + kGap;
    for (char key : answers_[next_++]) {
      Tap(poll, Code(key));
      poll += kGap;
    }
  }

  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};
