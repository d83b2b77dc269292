#include "foundation/platform/FrameClock.h"

#include "foundation/core/Format.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/Clock.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MainWindow.h"

namespace {

struct CFrameClockState {
  double frameLength = 0.0;
  double nextFrameTime = 0.0;
  double lastMeasureTime = 0.0;
  int frameCounter = 0;
  double measuredFps = 0.0;
};

CFrameClockState g_Clock;
std::function<CFpsLook()> g_FpsLookSource;

constexpr int kMeasureEvery = 10;
constexpr int kPlayRates[] = {20, 30, 45};
constexpr int kDefaultGameSpeed = 1;

// How long before the target a wait stops sleeping: a sleep can end a
// little late (tens of microseconds, more on a busy machine), and the yields
// after it end on time.
constexpr double kSleepMargin = 0.2;

// Sleeps until the margin before target, then yields until target: the
// processor is free for nearly all of the wait, and the wait still ends as
// exactly as the clock allows.
void WaitUntil(double target) {
  for (;;) {
    const double left = target - GetTimeMs();
    if (left <= 0.0) return;
    if (left > kSleepMargin && SleepFractionalMs(left - kSleepMargin)) continue;
    YieldProcessor();
  }
}

// Moves the schedule to target and waits for it, or, when target has passed,
// restarts the schedule from now without waiting.
void WaitForTarget(double target) {
  double now = GetTimeMs();
  if (target < now) {
    g_Clock.nextFrameTime = now;
    return;
  }
  g_Clock.nextFrameTime = target;
  WaitUntil(target);
}

void CountFrame() {
  if (++g_Clock.frameCounter < kMeasureEvery) return;
  double span = g_Clock.nextFrameTime - g_Clock.lastMeasureTime;
  if (span > 0.0) g_Clock.measuredFps = kMeasureEvery * 1000.0 / span;
  g_Clock.lastMeasureTime = g_Clock.nextFrameTime;
  g_Clock.frameCounter = 0;
}

}  // namespace

void SyncFrame() {
  WaitForTarget(g_Clock.nextFrameTime + g_Clock.frameLength);
  CountFrame();
}

void WaitFromNow(int ms) {
  g_Clock.nextFrameTime = GetTimeMs() + ms;
  WaitUntil(g_Clock.nextFrameTime);
}

void WaitFromLastFrame(int ms) { WaitForTarget(g_Clock.nextFrameTime + ms); }

double GetMeasuredFps() { return g_Clock.measuredFps; }

void SetFrameRate(int fps) {
  if (fps < 1) return;
  g_Clock.frameLength = 1000.0 / fps;
}

void ResetFPS() {
  int speed = g_GameSpeed;
  if (speed < 0 || speed > 2) speed = kDefaultGameSpeed;
  SetFrameRate(kPlayRates[speed]);
}

void ShowFPS() {
  if (!g_FpsLookSource || !g_Screen) return;
  CFpsLook fpsLook = g_FpsLookSource();
  const char* text = FormatText("FPS: %.1f", g_Clock.measuredFps);
  g_Screen->DrawText(1, 1, text, fpsLook.font, fpsLook.shadowColour, 256);
  g_Screen->DrawText(0, 0, text, fpsLook.font, fpsLook.fpsColour, 256);
}

void SetFpsLookSource(std::function<CFpsLook()> source) { g_FpsLookSource = std::move(source); }

double GetFrameLength() { return g_Clock.frameLength; }
double GetNextFrameTime() { return g_Clock.nextFrameTime; }
void ResetFrameClock() { g_Clock = CFrameClockState{}; }
