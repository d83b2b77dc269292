#include "app/GlobalSave.h"

#include "app/ScriptBinding.h"
#include "game/InterimWorld.h"

void SaveGlobalDataIfAny() {
  if (ScriptBinding().hasProgramVariables()) SaveGlobalData();
}
