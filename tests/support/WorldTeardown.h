#pragma once
// Takes down what a test built of the game world: the map and its
// characters, the registries, and every group, party and character still
// alive. The registries only drop their entries (groups and parties of an
// earlier game live until shutdown), so a test that made any must end here.
// The shop's goods go too: they point at item records of the test's
// scenario, which the test takes down with it.

#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/ShopItems.h"
#include "scenario/Map.h"

inline void TearDownWorld() {
  ClearMapCharas();
  delete g_Map;
  g_Map = nullptr;
  ClearRegisteredCharas();
  ClearParties();
  ClearGroups();
  DeleteWorldObjects();
  g_ControlledChara = nullptr;
  DeleteLiveCharas();
  InitShop();
}
