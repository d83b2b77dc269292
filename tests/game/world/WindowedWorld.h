#pragma once
// A main window for the combat bench, so that windows, casts and the item
// presentations can run their loops: the dummy video driver, the work
// screens and the light circles, the frame clock on the test clock, every
// presented frame counted, fake glyphs, a flat skin, and key presses
// injected by poll number.

#include <SDL.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CombatFixture.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "game/kit/GameFonts.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/world/LightCircles.h"
#include "support/WindowDump.h"

// Thrown when a loop waits far longer than any test asks for.
struct RunawayWorldLoop {};

class WindowedWorldTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SetInstanceLockSuffix(("world-" + std::to_string(getpid())).c_str());
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    ASSERT_NE(g_Screen, nullptr);
    InitDisplay();
    CreateWorkScreens();
    CreateLightCircles();
    ResetFrameClock();
    SetFrameRate(30);
    Clock().Set(100000.0);
    SetClockWaitHooks([this] { Clock().Advance(0.25); }, [this](int ms) { Clock().Advance(ms); });
    SetPresentHook([this](const CDib& picture) {
      ++flips_;
      corners.push_back(picture.Pixels()[0] & 0xFFFFFF);
    });
    ResetConfigDefaults();
    ResetKeyboard();
    glyphs_ = CFakeGlyphs::Standard();
    for (unsigned c = 0x21; c < 0x7F; ++c) glyphs_.Add(c, 6, 12, 1, 10, 8, 64);
    g_GameFont = &glyphs_;
    g_FrameSkin.Create(128, 96);
    g_FrameSkin.colorKey = -1;
    g_FrameSkin.FillRect(0, 0, 128, 96, 0x405060);
    g_GraphSkin.Create(96, 32);
    g_GraphSkin.colorKey = -1;
    SetInputFeeder([this](int poll) { Feed(poll); });
    SetWindowWatch([this](const CMessageWindow& w, bool waiting) {
      if (!waiting) return;
      watched.push_back(DumpWindowLines(w));
      std::string text;
      for (const auto& line : w.Lines()) {
        for (const CTextGlyph& g : line->glyphs) text += g.text;
      }
      watchedText.push_back(text);
    });
    PeekAllMessage();
    flips_ = 0;
  }
  void TearDown() override {
    SetWindowWatch({});
    SetPresentHook({});
    SetInputFeeder({});
    SetClockWaitHooks({}, {});
    g_GameFont = nullptr;
    window_.reset();
    ReleaseInstanceLock();
    CombatTest::TearDown();
  }

  // A press at the poll, released at the next; or one every other poll.
  void Tap(int poll, SDL_Scancode code) {
    events_[poll].push_back({code, true});
    events_[poll + 1].push_back({code, false});
  }
  // From the next poll on by default.
  void TapRepeatedly(SDL_Scancode code, int from = -1, int until = 6000) {
    if (from < 0) from = polls_ + 1;
    for (int poll = from; poll < until; poll += 2) Tap(poll, code);
  }
  void ForgetKeys() { events_.clear(); }

  void Feed(int poll) {
    polls_ = poll;
    if (poll > 20000) throw RunawayWorldLoop{};
    auto it = events_.find(poll);
    if (it == events_.end()) return;
    for (auto [code, down] : it->second) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = code;
      event.key.keysym.sym = SDL_GetKeyFromScancode(code);
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      SDL_PushEvent(&event);
    }
  }

  std::unique_ptr<CMainWindow> window_;
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> events_;
  CFakeGlyphs glyphs_;
  int polls_ = 0;
  int flips_ = 0;
  // The top-left pixel of every presented frame.
  std::vector<std::uint32_t> corners;
  // The lines of every window that waited, in order.
  std::vector<std::string> watched;
  // The same windows' glyphs as one text each, across the wrapped lines.
  std::vector<std::string> watchedText;
};
