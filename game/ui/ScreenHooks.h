#pragma once
// Gives the world the screens it opens (game/world/ScreenHooks.h). Called
// once at start-up, before the first game; installing twice does no harm.
void InstallScreenHooks();
