#include "game/ui/ShortcutMenu.h"

#include "game/InterimWorld.h"

CShortcut* ShortcutRegisterMenu(int, int, bool) {
  NoteWorldCall("ShortcutRegisterMenu");
  return nullptr;
}
