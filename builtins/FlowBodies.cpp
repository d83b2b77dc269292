// The game-flow rows. The exceptions pass through every call frame to the
// game-flow loop, which drops the frames left behind; nothing here catches
// them.

#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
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
  if (ArgInt(0) == 0) return;
  if (g_ShowFps) ShowFPS();
  SyncFrame();
  FlipScreen();
}

void GameOverBody() {
  RunGameOver();
}

}  // namespace builtins
