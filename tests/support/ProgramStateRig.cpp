#include "support/ProgramStateRig.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "app/GameFlow.h"
#include "app/ScriptBinding.h"
#include "app/Startup.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/core/Random.h"
#include "foundation/platform/Clock.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputDialog.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/SoundBackend.h"
#include "foundation/platform/SoundEffects.h"
#include "foundation/platform/WindowEvents.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/ui/CampMenu.h"
#include "game/ui/ItemScreens.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/PartyMenu.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/Shop.h"
#include "game/ui/ShortcutMenu.h"
#include "game/ui/SlotDialog.h"
#include "game/ui/SystemMenu.h"
#include "game/world/Effects.h"
#include "game/world/NextMap.h"
#include "game/world/PlaySettings.h"
#include "game/world/ShopItems.h"
#include "game/world/StatusWindow.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipSheets.h"
#include "script/parser/StatementParser.h"
#include "script/runtime/BlockStatement.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/ScriptObject.h"
#include "support/HeadlessRig.h"

namespace {

// The list new script objects join when no test has chosen one: the one the
// program starts with.
CScriptObject** g_InitialLiveObjectList = nullptr;

// A folder of this test program's own for the single-instance lock, so that
// no test writes into the user's home.
std::filesystem::path g_LockFolder;
// Only the process that made the folder removes it, not a child that a test
// forked and that ends through exit.
pid_t g_LockFolderOwner = 0;

void RemoveLockFolder() {
  if (getpid() != g_LockFolderOwner) return;
  ReleaseInstanceLock();
  std::error_code ignored;
  if (!g_LockFolder.empty()) std::filesystem::remove_all(g_LockFolder, ignored);
}

void MakeLockFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumox-lock-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("lumox tests: no temporary folder for the instance lock");
    return;
  }
  g_LockFolder = pattern;
  g_LockFolderOwner = getpid();
  SetInstanceLockFolder(g_LockFolder.c_str());
  std::atexit(RemoveLockFolder);
}

// The script engine's compiler and run-time state. Objects a test made are
// the test's to free; only the references to them are dropped here, so that
// a later test never reaches into freed memory.
void RestoreScriptState() {
  SetScriptMemoryLocked(false);
  g_CurrentBlock = nullptr;
  g_CurrentCallFrame = nullptr;
  for (auto& table : g_VariableTables) table = nullptr;
  g_CurrentFunction = nullptr;
  g_CurrentBuiltin = nullptr;
  g_BuiltinParameterCounter = 0;
  g_CurrentScript = nullptr;
  g_CurrentSourceFile = nullptr;
  g_CurrentFileName = "";
  g_CompileLog = nullptr;
  g_CompileFailed = false;
  SetLiveObjectList(g_InitialLiveObjectList);
}

// Hooks and seams of the platform layer, back to the real things or to the
// rig's defaults (boxes recorded, the exit hook throwing).
void RestorePlatformState() {
  InstallHeadlessDefaults();
  ResetCursorCounter();
  SetSystemBoxPresenter({});
  SetClockSource({});
  SetClockWaitHooks({}, {});
  SetShutdownEntry({});
  SetGameResetEntry({});
  SetFontMaker({});
  SetWindowWatch({});
  ResetFocusSource();
  SetWaitEventHook({});
  SetDisplayBackend(nullptr);
  ResetFullScreenState();
  // Sound a start-up opened is closed on the real mixer: a test's own
  // backend is gone with its fixture by now.
  SetSoundBackend(nullptr);
  ShutdownSound();
  SetSoundScenarioFolder("");
  ResetFrameClock();
  SetInputFeeder({});
  ResetKeyboard();
  SetPresentHook({});
  RunAfterNextFlip({});
  SetInputDialogResponder({});
  SetInputDialogRenderHook({});
  SetFpsLookSource({});
  SetFileFaults({});
  SeedRandom(1);
  ReleaseInstanceLock();
  SetInstanceLockSuffix("");
  if (!g_LockFolder.empty()) SetInstanceLockFolder(g_LockFolder.c_str());
}

// A picture as the program starts with it: 1 x 1, black, no colour key.
void RestoreStartPicture(CDib& picture) {
  picture.Create(1, 1);
  picture.colorKey = -1;
}

// What the menus remember for the whole run: each test starts as a fresh
// process does.
void RestoreMenuMemory() {
  for (int* cursor : {&g_CampMenuCursor, &g_MagicMenuCursor, &g_SlotDialogCursor, &g_PartyMenuCursor,
                      &g_ItemMenuCursor, &g_BoxScreenCursor, &g_SellMenuCursor, &g_OptionPage, &g_SystemMenuPos,
                      &g_LastSaveSlot, &g_ShopMenuCursor, &g_InnMenuCursor, &g_ShortcutPage, &g_CommonSlotPos,
                      &g_PersonalSlotPos, &g_SlotMenuPos}) {
    *cursor = 0;
  }
  g_ShowBlood = 1;
}

// Hooks of the layers above and the settings a test may have changed.
void RestoreGameState() {
  SetWorldCallHook({});
  InstallScreenHooks();
  SetScriptBinding({});
  SetStartupStepHook({});
  SetExeDirectoryForTests("");
  SetStartFolderForTests("");
  ResetFlowStateForTests();
  ResetConfigDefaults();
  RestoreMenuMemory();
  // Use events hold characters of the test by handle; the next test's
  // play steps must not find them.
  ClearUseEvents();
  // Floating texts, trails and the like live for the run: a test that left
  // some would change the counts and pictures of the next.
  ClearStreaks();
  ClearParticles();
  ClearPopupTexts();
  ClearTrails();
  // The shop's goods point at item records of the test's scenario.
  InitShop();
  g_NextMapName = "";
  g_DataDir[0] = '\0';
  g_ExeDir[0] = '\0';
  // Pictures a test loaded or keyed, back to what the program starts with.
  for (CDib* picture : {&g_FrameSkin, &g_GraphSkin, &g_SurfaceSheet, &g_ObjectSheet, &g_CharaSheet,
                        &g_CompassSheet, &g_ItemSheet, &g_FaceSheet}) {
    RestoreStartPicture(*picture);
  }
  for (CDib& slot : g_BitmapSlots) RestoreStartPicture(slot);
  // The game windows cannot be copied: each is made anew in place.
  for (CMessageWindow* window : {&g_ScriptWindow, &g_CompassWindow, &g_StatusWindow}) {
    window->~CMessageWindow();
    new (window) CMessageWindow();
  }
}

class ProgramStateListener : public ::testing::EmptyTestEventListener {
 public:
  // Runs after the fixture's own TearDown and after the fixture is gone.
  void OnTestEnd(const ::testing::TestInfo&) override { RestoreProgramState(); }
};

}  // namespace

void RestoreProgramState() {
  RestoreScriptState();
  RestorePlatformState();
  RestoreGameState();
}

void InstallProgramStateRig() {
  g_InitialLiveObjectList = g_LiveObjectList;
  MakeLockFolder();
  RestoreProgramState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateListener);
}
