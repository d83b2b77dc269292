#include "game/InterimWorld.h"

void RunOptionMenu(int, int) { NoteWorldCall("RunOptionMenu"); }
