#include "foundation/platform/Clock.h"

#include <time.h>

#include <ctime>

namespace {
std::function<double()> g_ClockSource;
bool g_HasCounter = false;

// The monotonic clock; <chrono> is avoided because its C++20 unit texts
// hold characters that Shift-JIS cannot encode.
bool ReadMonotonic(double* ms) {
  timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return false;
  *ms = static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
  return true;
}
}  // namespace

bool InitTimer() {
  double ignored;
  g_HasCounter = ReadMonotonic(&ignored);
  return g_HasCounter;
}

double GetTimeMs() {
  if (g_ClockSource) return g_ClockSource();
  double ms;
  if (g_HasCounter && ReadMonotonic(&ms)) return ms;
  return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

void SetClockSource(std::function<double()> source) { g_ClockSource = std::move(source); }
