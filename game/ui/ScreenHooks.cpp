/*
 * Registers ShowStatusScreen as the hook the world calls for its status screen.
 */
#include "game/ui/ScreenHooks.h"

#include "game/ui/StatusScreen.h"
#include "game/world/ScreenHooks.h"

void InstallScreenHooks() { SetStatusScreenHook(ShowStatusScreen); }
