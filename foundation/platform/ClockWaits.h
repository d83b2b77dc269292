#pragma once
// The two ways the program gives up time: the sleep of the frame clock's
// waits and of the background wait, and the zero-length yield with which a
// wait spends its last moments. They go through
// here so that a test's clock can advance instead of the test waiting.

#include <functional>

// Gives up the processor once without sleeping.
void YieldProcessor();

// Sleeps the given number of milliseconds.
void SleepMs(int ms);

// Sleeps ms milliseconds, fractions included, when it can: false, without
// sleeping, when a test's sleep hook is in place and ms is below one (the
// hook counts whole milliseconds; whole ones go through it).
bool SleepFractionalMs(double ms);

// Replaces both (tests); empty functions restore the real ones.
void SetClockWaitHooks(std::function<void()> yield, std::function<void(int)> sleep);
