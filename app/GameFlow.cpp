#include "app/GameFlow.h"

#include "app/GlobalSave.h"
#include "app/ScriptBinding.h"
#include "app/Shutdown.h"
#include "app/TitleScreen.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/FrameClock.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/GlobalData.h"
#include "game/world/NextMap.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldHooks.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "script/runtime/ScriptFunction.h"

namespace {

bool g_VariablesAllocated = false;

// A reset step that can run script code or read a player's file. A flow
// exception from inside it has no handler to reach: it is dropped, with the
// call frames it left, and the reset goes on with its next step.
template <class Step>
void RunResetStep(Step step) {
  try {
    step();
    return;
  } catch (const CInitHandler&) {
  } catch (const CNewHandler&) {
  } catch (const CLoadHandler&) {
  } catch (const CExitHandler&) {
  }
  DeleteCurrentCallFrame();
}

// Fade out over 15 frames, stop the music and pause one second.
void FadeAndPause() {
  FadeOutScreen(15);
  StopBgm();
  WaitFromLastFrame(1000);
}

enum class Stage { Restart, Play, Resume };

// The title; where the loop goes next.
Stage RunTitle() {
  ResetForNewGame();
  try {
    TitleScreen();
  } catch (const CInitHandler&) {
    return Stage::Restart;
  } catch (const CExitHandler&) {
    return Stage::Restart;
  } catch (const CNewHandler&) {
    return Stage::Play;
  } catch (const CLoadHandler&) {
    return Stage::Play;
  }
  // A title that returns ends the program.
  CloseMainWindow();
  throw CInitHandler{};
}

// The map loop; where the loop goes next.
Stage RunMaps() {
  DeleteCurrentCallFrame();
  try {
    while (g_NextMapName.GetLength() > 0 && LoadNextMap(g_NextMapName.GetText())) {
      if (!ScriptBinding().runMapFunction(g_Map->GetMapFunctionName())) throw CInitHandler{};
    }
    throw CInitHandler{};
  } catch (const CInitHandler&) {
    SaveGlobalDataIfAny();
    FadeAndPause();
    return Stage::Restart;
  } catch (const CLoadHandler&) {
    return Stage::Play;
  } catch (const CExitHandler&) {
    return Stage::Resume;
  } catch (const CNewHandler&) {
    SaveGlobalDataIfAny();
    ResetForNewGame();
    return Stage::Play;
  }
}

}  // namespace

void RunGame() {
  Stage stage = Stage::Restart;
  for (;;) {
    switch (stage) {
      case Stage::Restart:
        // Only a returning close (never in the program) leaves RunTitle by
        // this exception; the loop then ends.
        try {
          stage = RunTitle();
        } catch (const CInitHandler&) {
          return;
        }
        break;
      case Stage::Play:
        FadeAndPause();
        stage = Stage::Resume;
        break;
      case Stage::Resume:
        stage = RunMaps();
        break;
    }
  }
}

void ResetForNewGame() {
  ClearMapCharas();
  delete g_Map;
  g_Map = nullptr;
  ClearItemBoxes();
  ClearRegisteredCharas();
  ClearParties();
  ClearGroups();
  if (g_Scenario) {
    for (CGroupData* group = g_Scenario->m_Groups; group; group = static_cast<CGroupData*>(group->GetNext())) {
      if (group->GetId() != 0) AddGroupFromRecord(*group);
    }
  }
  g_ScriptWindow.Init(9, 23, 20, 5, kWindowTranslucent | kWindowArrows);
  ClearArrivalAndView();
  ResetTextFont();
  g_NextMapName = g_Scenario ? g_Scenario->m_StartMap : CString();

  CScriptBinding& script = ScriptBinding();
  if (script.exists()) {
    if (g_VariablesAllocated) script.freeVariables();
    DeleteCurrentCallFrame();
    g_VariablesAllocated = true;
    RunResetStep([&] { script.initVariables(); });
  } else {
    DeleteCurrentCallFrame();
  }
  RunResetStep([] { LoadGlobalData(); });
  RandomizeByTime();
  ClearCommonShortcuts();
}

bool LoadNextMap(const char* name) {
  // The old map's effects and characters go before its cells, through the
  // world's hook in the loader.
  InstallWorldHooks();
  if (!LoadMap(name)) return false;
  ResetFPS();
  return true;
}

void ResetFlowStateForTests() { g_VariablesAllocated = false; }
