#pragma once
// The message pump that whatever animates calls once per frame.

#include <functional>

// Carries out a pending quit signal (the shutdown entry, as a close of the
// main window), then drains and dispatches every waiting event. While none of the program's
// windows is active it sleeps 100 ms and pumps again, so a program in the
// background stops here. Then polls the keyboard and the pad once.
void PeekAllMessage();

// Whether one of the program's windows is active: the keyboard focus is on
// one of them. Under the dummy and offscreen video drivers, which never give
// focus, the program always counts as active (the always-active rule).
bool IsProgramActive();

// Tests: switch the always-active rule off (or on), and answer "is one of
// the program's windows active" from a function of their own. An empty
// function restores the real question.
void SetAlwaysActiveRule(bool on);
void SetFocusSource(std::function<bool()> anyWindowActive);
// Back to the rule of the video driver and the real focus question.
void ResetFocusSource();
