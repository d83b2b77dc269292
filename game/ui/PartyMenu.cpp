#include "game/ui/PartyMenu.h"

#include "game/world/Party.h"

int g_PartyMenuCursor = 0;

bool CParty::PartyMenu(int, int) { return false; }
