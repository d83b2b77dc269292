// The full-screen switch: its rules on a fake display, and the real switch
// under the dummy video driver.

#include "foundation/platform/FullScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../graphics/ScreenRig.h"

namespace {

// Stands in for the real display: it logs each request, with the client size when leaving, and
// answers with the value of accept. A refused request is logged too.
class CFakeDisplay : public IDisplayBackend {
 public:
  bool EnterFullScreen() override {
    calls.push_back("enter");
    return accept;
  }
  bool LeaveFullScreen(int clientWidth, int clientHeight) override {
    calls.push_back("leave " + std::to_string(clientWidth) + "x" + std::to_string(clientHeight));
    return accept;
  }
  bool accept = true;
  std::vector<std::string> calls;
};

// The full-screen state and the backend outlive a single test, so both are reset before and after
// each one.
class FullScreenRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFullScreenState();
    SetDisplayBackend(&display_);
  }
  void TearDown() override {
    SetDisplayBackend(nullptr);
    ResetFullScreenState();
  }
  CFakeDisplay display_;
};

using Calls = std::vector<std::string>;

TEST_F(FullScreenRulesTest, SwitchesOnlyWhenTheStateChanges) {
  EXPECT_TRUE(SetFullScreen(true));
  EXPECT_TRUE(IsFullScreen());
  // Asking for the state already in force succeeds without reaching the display.
  EXPECT_TRUE(SetFullScreen(true));
  EXPECT_EQ(display_.calls, (Calls{"enter"}));
  EXPECT_TRUE(SetFullScreen(false));
  EXPECT_FALSE(IsFullScreen());
  EXPECT_TRUE(SetFullScreen(false));
  EXPECT_EQ(display_.calls, (Calls{"enter", "leave 640x480"}));
}

TEST_F(FullScreenRulesTest, ARefusedSwitchChangesNothing) {
  display_.accept = false;
  EXPECT_FALSE(SetFullScreen(true));
  EXPECT_FALSE(IsFullScreen());
  EXPECT_EQ(display_.calls, (Calls{"enter"}));
}

class FullScreenWindowTest : public ScreenTest {
 protected:
  void TearDown() override {
    // Leaves full screen while the window still exists, even when a failed assertion ended the
    // test early; if it is windowed already, this does nothing.
    SetFullScreen(false);
    ScreenTest::TearDown();
  }
};

TEST_F(FullScreenWindowTest, TheWindowCoversTheDesktopAndComesBackAsAnOrdinaryWindow) {
  SDL_Window* window = window_->GetSdlWindow();
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  ASSERT_TRUE(SetFullScreen(true));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, desktop.w);
  EXPECT_EQ(h, desktop.h);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);

  ASSERT_TRUE(SetFullScreen(false));
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  Uint32 flags = SDL_GetWindowFlags(window);
  // SDL's desktop full-screen flag includes this bit, so the check rules out both kinds of full
  // screen.
  EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
  EXPECT_FALSE(flags & SDL_WINDOW_ALWAYS_ON_TOP);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  // The window comes back centred: on a 1024 x 768 desktop that is (192, 144).
  EXPECT_EQ(x, (desktop.w - 640) / 2);
  EXPECT_EQ(y, (desktop.h - 480) / 2);
}

// The dummy driver's renderer draws into the window's surface, which is the
// presented output.
TEST_F(FullScreenWindowTest, TheOutputShowsTheBackBufferScaledWithItsAspectKept) {
  ASSERT_TRUE(SetFullScreen(true));
  g_Screen->FillRect(0, 0, 640, 480, 0x3366CC);
  // The mark spans 316 to 323 and 236 to 243, around the picture's centre, so the middle pixel of
  // the output hits it even after rounding in the scaling.
  g_Screen->FillRect(316, 236, 8, 8, 0xFF8000);
  FlipScreen();
  SDL_Surface* output = SDL_GetWindowSurface(window_->GetSdlWindow());
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(output->format->format, SDL_PIXELFORMAT_RGB888);
  auto at = [&](int x, int y) {
    // The pitch is in bytes and a pixel takes four, hence the division; the mask drops the unused
    // top byte.
    return static_cast<const Uint32*>(output->pixels)[y * output->pitch / 4 + x] & 0xFFFFFF;
  };
  int w = output->w;
  int h = output->h;
  EXPECT_EQ(at(w / 2, h / 2), 0xFF8000u);
  // The picture keeps its 4:3 shape, centred; whatever lies beside it is black.
  double scale = std::min(w / 640.0, h / 480.0);
  // With a 1920 x 1080 output the scale is 2.25, the picture 1440 wide, left 240 and top 0.
  int left = static_cast<int>((w - 640 * scale) / 2);
  int top = static_cast<int>((h - 480 * scale) / 2);
  EXPECT_EQ(at(left + 1, h / 2), 0x3366CCu);
  EXPECT_EQ(at(w / 2, top + 1), 0x3366CCu);
  // An output of exactly 4:3 has no bars, and a sample at left - 1 would then fall outside the
  // row.
  if (left > 0) {
    EXPECT_EQ(at(left - 1, h / 2), 0u);
  }
  if (top > 0) {
    EXPECT_EQ(at(w / 2, top - 1), 0u);
  }
  int mx = 0, my = 0;
  // The pointer goes to the middle in window coordinates and must be reported in the 640 x 480
  // picture's own, whatever the desktop's size.
  SDL_WarpMouseInWindow(window_->GetSdlWindow(), w / 2, h / 2);
  SDL_PumpEvents();
  ASSERT_TRUE(GetCursorClientPos(&mx, &my));
  EXPECT_EQ(mx, 320);
  EXPECT_EQ(my, 240);
}

TEST_F(FullScreenWindowTest, AltEnterInTheMainWindowTogglesFullScreen) {
  // The switch answers to the release of Return with Alt held, so no key-down is sent. The event
  // carries the main window's id, and PeekAllMessage then handles it.
  auto releaseAltEnter = [this] {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&event);
    PeekAllMessage();
  };
  releaseAltEnter();
  EXPECT_TRUE(IsFullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window_->GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  releaseAltEnter();
  EXPECT_FALSE(IsFullScreen());
  EXPECT_FALSE(SDL_GetWindowFlags(window_->GetSdlWindow()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(FullScreenWindowTest, TheDisplaySwitchesTextInputOff) {
  // Turned on first, so that the check can't pass merely because text input was off already.
  SDL_StartTextInput();
  InitDisplay();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
