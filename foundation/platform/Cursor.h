#pragma once
// The mouse cursor's display counter: shown while the counter is 0 or more.
// Start-up hides the cursor once; message boxes and dialogs show it while they
// are open and hide it again, so nested callers balance out.

// Adds 1 (show) or subtracts 1 (hide) and returns the new counter.
int ShowCursor(bool show);

// Whether the cursor is shown now.
bool IsCursorShown();

// Tests: back to the counter a fresh process starts with (0, shown), whatever
// an interrupted test left unbalanced.
void ResetCursorCounter();
