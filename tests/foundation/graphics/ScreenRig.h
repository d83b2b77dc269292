#pragma once
// A main window under SDL's dummy video driver with the work screens made,
// the frame clock on the test clock, and every flipped frame recorded as a
// checksum with the clock's frame schedule at that moment. Polls and
// shutdowns are counted; a shutdown ends the run through the exit hook.

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "support/HeadlessRig.h"

inline std::uint64_t PictureChecksum(const CDib& picture) {
  std::uint64_t hash = 1469598103934665603ull;
  const std::uint32_t* pixels = picture.Pixels();
  for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i) {
    hash = (hash ^ (pixels[i] & 0xFFFFFF)) * 1099511628211ull;
  }
  return hash;
}

class ScreenTest : public HeadlessTest {
 protected:
  struct Flip {
    std::uint64_t checksum;
    double frameTime;  // the frame clock's schedule when it was shown
  };

  void SetUp() override {
    HeadlessTest::SetUp();
    SetInstanceLockSuffix(("screen-" + std::to_string(getpid())).c_str());
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    ASSERT_NE(g_Screen, nullptr);
    InitDisplay();
    CreateWorkScreens();
    ResetFrameClock();
    SetFrameRate(30);
    Clock().Set(100000.0);
    SetClockWaitHooks([this] { Clock().Advance(0.25); }, [this](int ms) { Clock().Advance(ms); });
    SetInputFeeder([this](int) { ++polls_; });
    SetShutdownEntry([this] {
      ++shutdowns_;
      ExitProgram(0);
    });
    SetPresentHook([this](const CDib& picture) {
      flips_.push_back({PictureChecksum(picture), GetNextFrameTime()});
      if (onFlip_) onFlip_(picture);
    });
    // The window's first expose repaints once; leave it out of the record.
    PeekAllMessage();
    ForgetFlips();
  }

  void TearDown() override {
    SetPresentHook({});
    SetInputFeeder({});
    SetShutdownEntry({});
    SetClockWaitHooks({}, {});
    window_.reset();
    ReleaseInstanceLock();
    HeadlessTest::TearDown();
  }

  // Queues the main window's close request for the next pump.
  void QueueClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window_->GetSdlWindow());
    SDL_PushEvent(&event);
  }

  // Drops the recorded frames and counts.
  void ForgetFlips() {
    flips_.clear();
    polls_ = 0;
  }

  std::unique_ptr<CMainWindow> window_;
  std::vector<Flip> flips_;
  std::function<void(const CDib&)> onFlip_;
  int polls_ = 0;
  int shutdowns_ = 0;
};
