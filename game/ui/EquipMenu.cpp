#include "game/world/Chara.h"
#include "game/world/EquipSlot.h"

void CChara::EquipMenu(int, int, CItemBag*) {}
int CEquipSlot::PushOptions(CEquipSlot*, CMessageWindow*) { return 0; }
void CEquipSlot::OpenDialog(int, int, CChara*, CItemBag*) {}
