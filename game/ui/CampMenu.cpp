#include "game/ui/CampMenu.h"

#include "game/world/Chara.h"

int g_CampMenuCursor = 0;

void OpenMainMenu(int, int) {}
int CChara::CampMenu(CMessageWindow*, int, int) { return 1; }
