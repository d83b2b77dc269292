// The frame clock and screen rows, message boxes, sound and music, waits and
// the clock.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Clock.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/SoundEffects.h"

namespace builtins {

int PeekAllMessageBody() {
  PeekAllMessage();
  return 0;
}

int ShowFPSBody() {
  ShowFPS();
  return 0;
}

int SyncFrameBody() {
  SyncFrame();
  return 0;
}

int FlipScreenBody() {
  FlipScreen();
  return 0;
}

int ResetFPSBody() {
  ResetFPS();
  return 0;
}

// A rate below 1 keeps the current one: 0 would make the next frame never
// come, and a negative rate would switch pacing off.
int SetFPSBody() {
  const int fps = ArgInt(0);
  if (fps >= 1) SetFrameRate(fps);
  return 0;
}

int GetFPSBody() {
  ReturnDouble(GetMeasuredFps());
  return 0;
}

// A script's text is shown as it is, never used as a format.
int SysDialogBody() {
  ErrorBox("%s", ArgString(0).GetText());
  return 0;
}

int YesNoDialogBody() {
  ReturnInt(YesNoBox("%s", ArgString(0).GetText()) ? 1 : 0);
  return 0;
}

int PlaySoundBody() {
  ReturnInt(PlaySoundEffect(ArgString(0), ArgInt(1) != 0) ? 1 : 0);
  return 0;
}

int PlayMusicBody() {
  ReturnInt(PlayBgm(ArgString(0), ArgInt(1) != 0) ? 1 : 0);
  return 0;
}

int AWaitBody() {
  WaitFromLastFrame(ArgInt(0));
  return 0;
}

int WaitBody() {
  WaitFromNow(ArgInt(0));
  return 0;
}

int TimerBody() {
  ReturnDouble(GetTimeMs());
  return 0;
}

}  // namespace builtins
