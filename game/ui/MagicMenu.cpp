#include "game/ui/CampMenu.h"
#include "game/world/Chara.h"

int g_MagicMenuCursor = 0;

bool CChara::MagicMenu(int, int) { return false; }
