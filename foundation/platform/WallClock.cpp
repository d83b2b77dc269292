#include "foundation/platform/WallClock.h"

namespace {

std::optional<std::tm> g_Fixed;

}  // namespace

std::tm GetLocalWallClock() {
  if (g_Fixed) return *g_Fixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form: the plain one shares a static buffer.
  if (localtime_r(&now, &local) == nullptr) return std::tm{};
  return local;
}

void SetWallClockForTest(std::optional<std::tm> fixed) { g_Fixed = fixed; }

std::tm MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  // Fills in the week day and the year day, which strftime may use.
  std::tm normalised = t;
  if (std::mktime(&normalised) != static_cast<std::time_t>(-1)) return normalised;
  return t;
}
