#pragma once
// The frame clock: a schedule of frame end times in milliseconds of GetTimeMs.
// Whatever animates calls PeekAllMessage, draws, calls SyncFrame and flips the
// back buffer, once per frame. A wait sleeps until a moment before its
// end and yields the processor for the rest, so frames end on time to well
// under a millisecond while the processor stays free.

#include <functional>

// Ends the frame: waits until one frame length after the last frame's end.
// A late frame returns at once and restarts the schedule from now (lost time
// is never made up). Every 10th call measures the frame rate.
void SyncFrame();

// Waits ms milliseconds from now. Pumps no messages.
void WaitFromNow(int ms);

// Waits until ms milliseconds after the current frame's end; returns at once
// (and restarts the schedule from now) when that time has passed.
void WaitFromLastFrame(int ms);

// The frame rate measured by SyncFrame, frames per second.
double GetMeasuredFps();

// Sets the frame length to 1000 / fps milliseconds. A rate below 1 is
// ignored: 0 would make SyncFrame wait for ever and a negative rate would
// switch pacing off.
void SetFrameRate(int fps);

// Sets the play rate of the game-speed setting: 20, 30 or 45 frames per
// second; an index outside 0..2 counts as the default 30.
void ResetFPS();

// Draws "FPS: n.n" at the top left of the back buffer: a shadow one pixel
// down and right, then the text, in the game font at full strength.
void ShowFPS();

// What ShowFPS draws with: the game font and the scenario's text-shadow and
// frame-rate colours (0xRRGGBB). Start-up installs the source once the
// scenario and the game font exist; without one ShowFPS draws nothing.
class IGlyphSource;
struct CFpsLook {
  IGlyphSource* font = nullptr;
  int shadowColour = 0;
  int fpsColour = 0;
};
void SetFpsLookSource(std::function<CFpsLook()> source);

// The schedule as it stands, for the flow code and tests.
double GetFrameLength();
double GetNextFrameTime();

// Puts the clock back to its initial state (all zero); the program itself
// never resets it.
void ResetFrameClock();
