#pragma once
// The full-screen switch of the main window. Full screen covers the desktop
// without changing its display mode: the 640 x 480 picture is scaled up with
// its aspect kept and black bars where the shapes differ. So a crash in full
// screen leaves the desktop as it was.

// Switches to full screen or back to a 640 x 480 window centred on the
// desktop. True when the display is in the asked mode afterwards; when the
// platform refuses, false and nothing changes.
bool SetFullScreen(bool on);
bool IsFullScreen();

// What the switch asks of the platform; tests put a fake in place.
class IDisplayBackend {
 public:
  virtual ~IDisplayBackend() = default;
  // The window covers the whole desktop; false when refused.
  virtual bool EnterFullScreen() = 0;
  // An ordinary window again, with that client size, centred on the desktop
  // and not kept above other windows; false when refused.
  virtual bool LeaveFullScreen(int clientWidth, int clientHeight) = 0;
};

// Puts a backend in place (tests); null restores the one on the main window.
void SetDisplayBackend(IDisplayBackend* backend);
// Forgets the state (tests): windowed.
void ResetFullScreenState();
