#pragma once
// The screens that a world step opens although they belong to the screens
// above the world: the status screen a level-up shows. The screens install
// their bodies at start-up (InstallScreenHooks, game/ui/ScreenHooks.h); the
// world reaches them only through these hooks, never by an include. Until
// they are installed, nothing is shown.

class CChara;

using StatusScreenHook = void (*)(CChara& chara, int x, int y);
void SetStatusScreenHook(StatusScreenHook hook);
