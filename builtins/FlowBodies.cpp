// The game-flow rows. The exceptions pass through every call frame to the
// game-flow loop, which drops the frames left behind; nothing here catches
// them.

#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/GameOverScreen.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "game/kit/GameButton.h"
#include "game/ui/CampMenu.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/SaveMenus.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/MapCharas.h"
#include "game/world/NextMap.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/Map.h"

namespace builtins {

void NewGameBody() { throw CNewHandler(); }

// A load leaves through CLoadHandler past the script frames, like NewGame.
void LoadMenuBody() { RunLoadMenu(ArgInt(0), ArgInt(1)); }

void OptionMenuBody() { RunOptionMenu(ArgInt(0), ArgInt(1)); }

void ExitMapFuncBody() { throw CExitHandler(); }

// The map that the game-flow loop loads when the map function ends.
void SetMapBody() { SetMap(ArgString(0)); }

void BackToTitleBody() { throw CInitHandler(); }

// The close request runs the shutdown, which ends the process; should it
// come back (no window, or a shutdown already under way), the program ends
// here all the same.
void ForceShutDownBody() {
  FadeOutScreen(15);
  StopBgm();
  if (g_MainWindow != nullptr) g_MainWindow->SendMessage(WindowMessage::Close);
  else RunShutdownEntry();
  ExitProgram(0);
}

namespace {

// Buttons 8 and 9 turn the view (unless it is fixed); 10 and 11 hand control
// to the previous or next party member, the camera gliding to the new one;
// then the camp menu or the shortcut keys.
void PlayerButtons() {
  auto pressed = [](int button) { return GetButtonInput(button) == 2; };
  if (!g_ViewFixed) {
    if (pressed(kButtonTurnLeft)) SetViewDirection(g_ViewDir - 1, true);
    if (pressed(kButtonTurnRight)) SetViewDirection(g_ViewDir + 1, true);
  }
  CChara* before = g_ControlledChara;
  if (pressed(kButtonPrevMember) && g_ControlledChara) g_ControlledChara->SwitchPlayerChara(-1);
  if (pressed(kButtonNextMember) && g_ControlledChara) g_ControlledChara->SwitchPlayerChara(1);
  if (g_ControlledChara && g_ControlledChara != before) {
    const int fromX = g_CameraX, fromY = g_CameraY;
    CenterCameraOnCell(g_CameraCellX, g_CameraCellY, g_ControlledChara->GetHeightLevel());
    ScrollCamera(fromX, fromY, g_CameraX, g_CameraY, 3, kScrollCompass | kScrollMiniStatus);
  }
  // The cancel button opens the camp menu; otherwise the shortcut buttons
  // act, read from this frame's poll.
  if (g_ControlledChara && pressed(kButtonCancel)) {
    OpenMainMenu(0, 0);
  } else if (g_ControlledChara) {
    g_ControlledChara->PollShortcutKeys();
  }
}

// Nobody is left to control: the map and its effects go on for a moment,
// then the game is over. When the scenario's game-over function returns,
// the step goes on as usual.
void NobodyLeftToControl() {
  constexpr int kFramesBeforeGameOver = 10;
  for (int i = 0; i < kFramesBeforeGameOver; ++i) {
    PeekAllMessage();
    DrawPlayFrame(kScrollAdvance);
    SyncFrame();
    FlipScreen();
  }
  RunGameOver();
}

}  // namespace

// One frame of play: the previous frame's use events go; the player's
// buttons act (or, with nobody left to control, the game is over); every map
// character takes its turn; and the frame is drawn and shown.
void NormalProcessBody() {
  ClearUseEvents();
  if (g_ControlledChara) PlayerButtons();
  else NobodyLeftToControl();
  UpdateMapCharas();
  if (ArgInt(0) == 0) return;
  DrawPlayFrame(kScrollAdvance | kScrollCompass | kScrollMiniStatus);
  if (g_ShowFps) ShowFPS();
  SyncFrame();
  FlipScreen();
}

void GameOverBody() {
  RunGameOver();
}

}  // namespace builtins
