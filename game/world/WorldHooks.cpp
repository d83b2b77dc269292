/*
 * Connects the map layer and the message window to the world by handing them functions to call
 * back.
 */
#include "game/world/WorldHooks.h"

#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldCalls.h"
#include "scenario/MapElement.h"
#include "scenario/ScenarioOpen.h"

namespace {

// The characters of a list that goes are left without that cell.
void ReleaseList(CCharaRef** head) {
  CCharaRef* list = *head;
  *head = nullptr;
  // The characters give up their cell entries while these still exist; deleting the list first
  // would leave the loop reading freed entries.
  for (CCharaRef* e = list; e; e = e->Next()) {
    if (e->GetChara()) e->GetChara()->RelinkCellSlot(e, nullptr);
  }
  delete list;
}

void ClearOldMap() {
  // The use events go before the characters they name.
  ClearUseEvents();
  ClearParticles();
  ClearStreaks();
  ClearPopupTexts();
  ClearMapCharas();
}

}  // namespace

void InstallWorldHooks() {
  SetCharaListReleaseHook(ReleaseList);
  SetOptionFollowHook(FollowOptionFrame);
  SetBeforeMapChangeHook(ClearOldMap);
}
