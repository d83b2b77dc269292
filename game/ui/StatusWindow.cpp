/*
 * Defines the shared status window with empty draw methods; ShowMiniStatus does nothing but pass
 * its name to NoteWorldCall.
 */
#include "game/ui/StatusWindow.h"

#include "game/InterimWorld.h"
#include "game/ui/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/Party.h"

CMessageWindow g_StatusWindow;

void CChara::DrawMiniStatus(CMessageWindow*) {}
void CParty::DrawStatus(CMessageWindow*) {}
void ShowMiniStatus() { NoteWorldCall("ShowMiniStatus"); }
