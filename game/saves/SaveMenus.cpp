/*
 * Both menu entries only report their names and ignore the position.
 */
#include "game/saves/SaveMenus.h"

#include "game/InterimWorld.h"

void RunLoadMenu(int, int) { NoteWorldCall("RunLoadMenu"); }
void RunSaveMenu(int, int) { NoteWorldCall("RunSaveMenu"); }
