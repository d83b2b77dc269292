#pragma once
// A message window on the main window under the dummy driver: a synthetic
// skin made in code, fake glyphs, the default buttons, and key presses
// injected by poll number.

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/graphics/ScreenRig.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"
#include "game/saves/Config.h"

// Thrown when a window loop runs far longer than any test asks for.
struct RunawayLoop {};

class WindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ResetConfigDefaults();
    ResetKeyboard();
    glyphs_ = CFakeGlyphs::Standard();
    for (unsigned c = 0x21; c < 0x7F; ++c) glyphs_.Add(c, 6, 12, 1, 10, 8, 64);
    glyphs_.Add(0x82A0, 14, 12, 1, 10, 16, 64);
    g_GameFont = &glyphs_;
    MakeSkin();
    SetInputFeeder([this](int poll) { Feed(poll); });
    g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0x102030);
  }
  void TearDown() override {
    g_GameFont = nullptr;
    ScreenTest::TearDown();
  }

  // Every frame-skin cell gets its own colour: column c, row r is
  // 0x100000 * (c + 1) + 0x1000 * (r + 1), so a sampled pixel names its tile.
  static std::uint32_t SkinColour(int column, int row) { return 0x100000u * (column + 1) + 0x1000u * (row + 1); }
  void MakeSkin() {
    g_FrameSkin.Create(128, 96);
    g_FrameSkin.colorKey = -1;
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 8; ++column) {
        g_FrameSkin.FillRect(16 * column, 16 * row, 16, 16, static_cast<int>(SkinColour(column, row)));
      }
    }
    g_GraphSkin.Create(96, 32);
    g_GraphSkin.colorKey = -1;
    g_GraphSkin.FillRect(0, 0, 48, 32, 0x00FF00);   // filled pieces
    g_GraphSkin.FillRect(48, 0, 48, 32, 0xFF0000);  // empty pieces
  }

  // Scancode events for a poll: each (scancode, down).
  void At(int poll, SDL_Scancode code, bool down) { events_[poll].push_back({code, down}); }
  // A press at the poll, released at the next.
  void Tap(int poll, SDL_Scancode code) {
    At(poll, code, true);
    At(poll + 1, code, false);
  }
  // A press every other poll from the given one on.
  void TapRepeatedly(int from, SDL_Scancode code, int until = 3000) {
    for (int poll = from; poll < until; poll += 2) Tap(poll, code);
  }

  void Feed(int poll) {
    ++polls_;
    if (poll > 5000) throw RunawayLoop{};
    auto it = events_.find(poll);
    if (it == events_.end()) return;
    for (auto [code, down] : it->second) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = code;
      event.key.keysym.sym = SDL_GetKeyFromScancode(code);
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      SDL_PushEvent(&event);
    }
  }

  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> events_;
  CFakeGlyphs glyphs_;
};

// The glyph bytes of a line as one text.
inline std::string LineText(const CTextLine& line) {
  std::string text;
  for (const CTextGlyph& glyph : line.glyphs) text += glyph.text;
  return text;
}
