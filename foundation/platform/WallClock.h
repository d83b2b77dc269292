#pragma once
// The calendar date and time of the local time zone, for the stamps the save
// files carry. Tests fix it, so that a save written twice is the same bytes.

#include <ctime>
#include <optional>

// The local date and time now (or the fixed one while a test has set it).
std::tm GetLocalWallClock();

// Fixes the wall clock at the given local date and time (tests); nothing
// (std::nullopt) restores the real clock.
void SetWallClockForTest(std::optional<std::tm> fixed);

// Builds a broken-down local time from its calendar fields (month 1..12), as
// tests give them.
std::tm MakeLocalTime(int year, int month, int day, int hour, int minute, int second);
