#pragma once
// The shortcut menu: the common and the character's own slots.

class CShortcut;

// At tile (x, y). Without use mode the chosen slot is returned for the
// caller to register into; with use mode a chosen filled slot opens its slot
// menu. Null when nothing was chosen.
CShortcut* ShortcutRegisterMenu(int x, int y, bool useMode);
