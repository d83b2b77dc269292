/*
 * Yields and sleeps through the system, or through the test hooks when they are set, which then
 * replace the system call entirely.
 */
#include "foundation/platform/ClockWaits.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

namespace {
std::function<void()> g_YieldHook;
std::function<void(int)> g_SleepHook;
}  // namespace

void YieldProcessor() {
  if (g_YieldHook) {
    g_YieldHook();
    return;
  }
  sched_yield();
}

void SleepMs(int ms) {
  if (g_SleepHook) {
    g_SleepHook(ms);
    return;
  }
  if (ms <= 0) return;
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // A signal ends nanosleep early with the remaining time written back to ts, so each retry sleeps
  // only what is left.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

bool SleepFractionalMs(double ms) {
  if (g_SleepHook) {
    if (ms < 1.0) return false;
    // The fraction is dropped: 2.7 reaches the hook as 2.
    g_SleepHook(static_cast<int>(ms));
    return true;
  }
  if (ms <= 0.0) return true;
  const auto ns = static_cast<long long>(ms * 1e6);
  timespec ts{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
  return true;
}

void SetClockWaitHooks(std::function<void()> yield, std::function<void(int)> sleep) {
  g_YieldHook = std::move(yield);
  g_SleepHook = std::move(sleep);
}
