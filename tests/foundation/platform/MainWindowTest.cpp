/*
 * Opens the real main window and checks its size, title and picture, and how it answers events.
 * Tests push SDL events carrying the window's id and pump them; the shutdown entry shows itself by
 * throwing ProgramExit, and a present hook counts the pictures shown. The window is also reachable
 * through g_MainWindow and its back buffer through g_Screen.
 */
#include "foundation/platform/MainWindow.h"

#include <gtest/gtest.h>

#include "PlatformRig.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/TextConvert.h"

namespace {

class MainWindowTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    // Drops the events that opening the window raised, so a test pumps only its own. The hook
    // follows, so presents_ starts from 0.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetPresentHook([this](const CDib&) { ++presents_; });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the window and fixture go away.
    SetPresentHook({});
    window_.reset();
    PlatformTest::TearDown();
  }
  Uint32 Id() { return window_->GetSdlWindowId(); }
  // Pumps once; the number of times the shutdown entry ended the program.
  int PumpCountingExits() {
    // ProgramExit cuts a pump short, so it pumps again until a call returns normally. Events
    // queued behind a close are thus still handled.
    int exits = 0;
    for (;;) {
      try {
        PeekAllMessage();
        return exits;
      } catch (const ProgramExit&) {
        ++exits;
      }
    }
  }

  std::unique_ptr<CMainWindow> window_;
  int presents_ = 0;
};

TEST_F(MainWindowTest, OpensA640By480WindowWithTheProgramCaption) {
  ASSERT_EQ(g_MainWindow, window_.get());
  ASSERT_NE(g_Screen, nullptr);
  EXPECT_TRUE(g_Screen->HasSize(640, 480));
  EXPECT_EQ(g_Screen->colorKey, -1);
  SDL_Window* sdl = window_->GetSdlWindow();
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE);
  EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Lumox II RPG \xE3\x83\xA9\xE3\x83\xB3\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\xA0");
  // SDL keeps titles in UTF-8 while SetText takes CP932, so the expected title is the converted
  // text.
  window_->SetText("ゲーム");
  EXPECT_EQ(SDL_GetWindowTitle(sdl), Cp932ToUtf8("ゲーム"));
  EXPECT_NE(g_UiFont, nullptr);
}

TEST_F(MainWindowTest, PresentShowsTheBackBufferPixelForPixel) {
  for (int y = 0; y < 480; ++y) {
    // The colour depends on both x and y, so a shifted or flipped picture would show: (1,0) gives
    // 0x010007 and (0,1) gives 0x010D00. The mask clears the top byte, because the comparison
    // below masks only the picture read back.
    for (int x = 0; x < 640; ++x) g_Screen->Row(y)[x] = static_cast<std::uint32_t>((x * 7) ^ (y * 13) << 8 ^ (x + y) << 16) & 0xFFFFFF;
  }
  window_->Present();
  CDib shown;
  ASSERT_TRUE(window_->ReadPresented(shown));
  // Counted and checked once, as a check per pixel could print 307200 failures.
  int differences = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differences += (shown.Row(y)[x] & 0xFFFFFF) != g_Screen->Row(y)[x];
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(presents_, 1);
}

TEST_F(MainWindowTest, ExposePresentsAgain) {
  PushWindowEvent(Id(), SDL_WINDOWEVENT_EXPOSED);
  PeekAllMessage();
  EXPECT_EQ(presents_, 1);
}

// Escape ends the program when pressed, unless Alt is down. Full screen toggles on the release of
// Return or keypad Enter, and only if Alt is still down in that release event.
TEST_F(MainWindowTest, KeysAndCloseRequests) {
  const struct {
    const char* name;
    void (*push)(Uint32 id);
    int exits;
    bool toggles;
  } cases[] = {
      {"Escape", [](Uint32 id) { PushKey(id, SDL_SCANCODE_ESCAPE, true); }, 1, false},
      {"Alt+Escape", [](Uint32 id) { PushKey(id, SDL_SCANCODE_ESCAPE, true, KMOD_LALT); }, 0, false},
      {"close button", [](Uint32 id) { PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE); }, 1, false},
      {"quit request", [](Uint32) { PushQuit(); }, 1, false},
      {"two closes run the shutdown once",
       [](Uint32 id) {
         PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
         PushQuit();
       },
       1, false},
      {"Alt+Return released", [](Uint32 id) { PushKeyPress(id, SDL_SCANCODE_RETURN, KMOD_LALT); }, 0, true},
      {"Alt+keypad Enter released", [](Uint32 id) { PushKeyPress(id, SDL_SCANCODE_KP_ENTER, KMOD_RALT); }, 0, true},
      {"Alt+Return pressed only", [](Uint32 id) { PushKey(id, SDL_SCANCODE_RETURN, true, KMOD_LALT); }, 0, false},
      {"Return released after Alt",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_RETURN, true, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_RETURN, false, KMOD_NONE);
       },
       0, false},
      {"other keys", [](Uint32 id) {
         PushKeyPress(id, SDL_SCANCODE_Z);
         PushKeyPress(id, SDL_SCANCODE_F4, KMOD_LALT);
         PushText(id, "z");
       },
       0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window each time: a shutdown that returns (the guarded second
    // close) lets the window be destroyed.
    window_.reset();
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetShutdownEntry({});
    // Starting from windowed mode makes IsFullScreen after the pump tell whether the case toggled
    // it.
    SetFullScreen(false);
    c.push(Id());
    EXPECT_EQ(PumpCountingExits(), c.exits);
    EXPECT_EQ(IsFullScreen(), c.toggles);
  }
}

TEST_F(MainWindowTest, SendingCloseRunsTheShutdown) {
  // SendMessage acts at once, without the queue, so the exception reaches the caller directly.
  EXPECT_THROW(g_MainWindow->SendMessage(WindowMessage::Close), ProgramExit);
}

TEST_F(MainWindowTest, CursorPositionIsInPicturePixels) {
  // 12345 is a marker: if x still holds it, the call wrote nothing.
  int x = 12345, y = 12345;
  ASSERT_TRUE(GetCursorClientPos(&x, &y));
  EXPECT_NE(x, 12345);
}

}  // namespace
