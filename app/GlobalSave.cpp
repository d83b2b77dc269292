#include "app/GlobalSave.h"

#include "game/saves/GlobalData.h"
#include "game/world/WorldCalls.h"

// SaveGlobalData itself decides whether the program has anything to keep,
// since the save and load menus call it too.
void SaveGlobalDataIfAny() { SaveGlobalData(); }
