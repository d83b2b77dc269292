#pragma once
// The millisecond clock of the frame loop, the flow's waits and the built-in
// Timer. Tests replace its source so that time moves only when they say.

#include <functional>

// Starts the clock. False when the system has no high-resolution counter, in
// which case GetTimeMs falls back to the processor clock.
bool InitTimer();

// Milliseconds since an arbitrary origin, with fractions.
double GetTimeMs();

// Replaces the clock's source (tests); an empty function restores the real one.
void SetClockSource(std::function<double()> source);
