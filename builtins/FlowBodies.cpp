// The game-flow rows. The exceptions pass through every call frame to the
// game-flow loop, which drops the frames left behind; nothing here catches
// them.

#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "game/InterimWorld.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "builtins/GameOverScreen.h"
#include "game/NextMap.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/ShutdownEntry.h"

namespace builtins {

void NewGameBody() { throw CNewHandler(); }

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

// Until the game world moves characters and draws the map, the play step
// keeps the frame pace of a map function's loop and shows its frames.
void NormalProcessBody() {
  // The previous frame's use events go; the view turns, member switches,
  // the camp menu and the game over come with their own parts of the step.
  ClearUseEvents();
  UpdateMapCharas();
  if (ArgInt(0) == 0) return;
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 1);
  if (g_ShowFps) ShowFPS();
  SyncFrame();
  FlipScreen();
}

void GameOverBody() {
  RunGameOver();
}

}  // namespace builtins
