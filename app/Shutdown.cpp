#include "app/Shutdown.h"

#include "app/GlobalSave.h"
#include "app/ScriptBinding.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/SoundEffects.h"
#include "game/saves/Config.h"
#include "game/world/CharaHandles.h"
#include "game/world/Group.h"
#include "game/world/ItemBoxes.h"
#include "game/world/WorldCalls.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

void Shutdown() {
  SaveGlobalDataIfAny();
  SaveConfig();
  SetFullScreen(false);
  ClearParticles();
  ClearStreaks();
  ClearPopupTexts();
  // The program, every script object still recorded, and the built-ins.
  ScriptBinding().destroy();
  // The boxes and every character still alive (the handle table knows them
  // all, also those nobody holds) refer to scenario records.
  DeleteItemBoxes();
  // The map list, the registries and the factions and parties of every
  // game, then the characters nobody holds any more.
  ClearMapCharas();
  ClearRegisteredCharas();
  ClearParties();
  DeleteWorldObjects();
  DeleteLiveCharas();
  delete g_Scenario;
  g_Scenario = nullptr;
  delete g_Map;
  g_Map = nullptr;
  delete g_MainWindow;
  g_MainWindow = nullptr;
  FreeMsimg32();
  ShutdownBgm();
  ShutdownSound();
  ExitProgram(0);
}

void CloseMainWindow() {
  // The run-once guard of the shutdown entry covers a second close that
  // arrives while the first one's message boxes are open.
  RunShutdownEntry();
}
