// The built-ins of the view, the camera, the map picture and its animation
// loops, the compass and face windows, and the use events. While no map is
// loaded nothing is drawn, but frames, waits, effects and windows go on.

#include <cstdint>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessagePump.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/Compass.h"
#include "game/world/Effects.h"
#include "game/world/MapCharas.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Map.h"

namespace builtins {

namespace {

// One frame of the animation loops: the map and its effects advanced, the
// windows the flags ask for, shown at the frame pace.
void AnimationFrame(int flags) {
  PeekAllMessage();
  DrawPlayFrame(kScrollAdvance | (flags & (kScrollCompass | kScrollMiniStatus)));
  SyncFrame();
  FlipScreen();
}

}  // namespace

void ShowCompassBody() { ShowCompass(); }

void ShowMiniStatusBody() { ShowMiniStatus(); }

void TransitMapBody() {
  SaveScreenTo(2);
  CenterCameraOnCell(g_CameraCellX, g_CameraCellY, g_CameraCellLevel);
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  ScreenTransition(ArgInt(0), ArgInt(1));
}

void RenderMapBody() {
  const int advance = ArgInt(0) != 0 ? kScrollAdvance : 0;
  DrawPlayFrame(advance);
}

void SetLightModeBody() {
  const int mode = ArgInt(0);
  g_LightMode = mode < 0 ? 0 : mode > 2 ? 2 : mode;
}

void SetRenderDirBody() { SetViewDirection(ArgInt(0), false); }

void FixRenderDirBody() { g_ViewFixed = ArgInt(0) != 0 ? 1 : 0; }

void SetRenderCenterBody() {
  const float x = ArgFloat(0), y = ArgFloat(1), h = ArgFloat(2);
  g_CameraCellX = SaturateToInt(x);
  g_CameraCellY = SaturateToInt(y);
  g_CameraCellLevel = SaturateToInt(h);
  CenterCameraOnPoint(x, y, h);
}

void MoveRenderCenterBody() {
  const int frames = ArgInt(3) < 1 ? 1 : ArgInt(3);
  const int fromX = g_CameraX, fromY = g_CameraY;
  CenterCameraOnPoint(ArgFloat(0), ArgFloat(1), ArgFloat(2));
  const int toX = g_CameraX, toY = g_CameraY;
  ScrollCamera(fromX, fromY, toX, toY, frames, ArgInt(4));
}

void PlayAnimationBody() {
  const int frames = ArgInt(0), flags = ArgInt(1);
  for (int n = 0; n < frames; ++n) AnimationFrame(flags);
}

void WaitCharaAnimBody() {
  const std::uint32_t handle = ArgAddr(0);
  const int flags = ArgInt(1);
  // Looked up every frame: the character may be deleted meanwhile.
  for (CChara* c = FindCharaByHandle(handle); c && c->IsOnCell() && !c->IsIdle(); c = FindCharaByHandle(handle)) {
    AnimationFrame(flags);
  }
}

void WaitAllAnimBody() {
  const int flags = ArgInt(0);
  while (!AllCharaAnimDone()) AnimationFrame(flags);
}

void SetBackColorBody() { g_BackColor = ArgInt(0); }

void DrawFaceBody() {
  CMessageWindow window;
  ReturnInt(DrawFaceWindow(&window, ArgInt(0), ArgInt(1), ArgInt(2)) ? 1 : 0);
}

void DetectItemUseBody() {
  CChara* user = DetectItemUse(ArgInt(0));
  ReturnAddr(user ? user->GetHandle() : 0);
}

void DetectMagicUseBody() {
  CChara* user = DetectMagicUse(ArgInt(0));
  ReturnAddr(user ? user->GetHandle() : 0);
}

}  // namespace builtins
