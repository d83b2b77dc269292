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

void PeekAllMessageBody() {
  PeekAllMessage();
}

void ShowFPSBody() {
  ShowFPS();
}

void SyncFrameBody() {
  SyncFrame();
}

void FlipScreenBody() {
  FlipScreen();
}

void ResetFPSBody() {
  ResetFPS();
}

// A rate below 1 keeps the current one: 0 would make the next frame never
// come, and a negative rate would switch pacing off.
void SetFPSBody() {
  const int fps = ArgInt(0);
  if (fps >= 1) SetFrameRate(fps);
}

void GetFPSBody() {
  ReturnDouble(GetMeasuredFps());
}

// A script's text is shown as it is, never used as a format.
void SysDialogBody() {
  ErrorBox("%s", ArgString(0).GetText());
}

void YesNoDialogBody() {
  ReturnInt(YesNoBox("%s", ArgString(0).GetText()) ? 1 : 0);
}

void PlaySoundBody() {
  ReturnInt(PlaySoundEffect(ArgString(0), ArgInt(1) != 0) ? 1 : 0);
}

void PlayMusicBody() {
  ReturnInt(PlayBgm(ArgString(0), ArgInt(1) != 0) ? 1 : 0);
}

void AWaitBody() {
  WaitFromLastFrame(ArgInt(0));
}

void WaitBody() {
  WaitFromNow(ArgInt(0));
}

void TimerBody() {
  ReturnDouble(GetTimeMs());
}

}  // namespace builtins
