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
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

void SetClockWaitHooks(std::function<void()> yield, std::function<void(int)> sleep) {
  g_YieldHook = std::move(yield);
  g_SleepHook = std::move(sleep);
}
