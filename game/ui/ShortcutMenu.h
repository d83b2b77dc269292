#pragma once
// The shortcut menu: the common and the character's own slots.

class CShortcut;

// Where the shortcut menus start, kept for the whole run: the page (0
// common, 1 personal), the last slot of each list and the slot menu's
// entry.
extern int g_ShortcutPage;
extern int g_CommonSlotPos;
extern int g_PersonalSlotPos;
extern int g_SlotMenuPos;

// At tile (x, y). Without use mode the chosen slot is returned for the
// caller to register into; with use mode a chosen filled slot opens its slot
// menu, and a use ends the whole menu (returning that slot) without putting
// back the screen under it, which play redraws. Null when nothing was chosen.
CShortcut* ShortcutRegisterMenu(int x, int y, bool useMode);
