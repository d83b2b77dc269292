/*
 * Starts with a camera margin of three cells and blood switched on.
 */
#include "game/world/PlaySettings.h"

int g_ScrollMargin = 3;
int g_ShowBlood = 1;
