#include "game/ui/SystemMenu.h"

#include "game/InterimWorld.h"

void RunSystemMenu(int, int) { NoteWorldCall("RunSystemMenu"); }
