#include "game/InterimWorld.h"
#include "game/world/Chara.h"

// Until the status screen is drawn it is not shown.
void CChara::ShowStatus(int, int) { NoteCharaCall("ShowStatus", this); }
