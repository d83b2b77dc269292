// The built-in that shows an item's icon.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/WorldArgs.h"
#include "game/kit/MessageWindow.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/ScenarioTable.h"

namespace builtins {

void DrawItemBody() {
  const auto* item = RecordOf<const CItemData>(ScenarioTable::Items, ArgInt(2));
  if (!item) {
    ReturnInt(0);
    return;
  }
  // The frame and icon stay on the back buffer: the window is let go
  // without Close, which would put back what lay under it.
  CMessageWindow window;
  ReturnInt(DrawItemIcon(*item, &window, ArgInt(0), ArgInt(1)) ? 1 : 0);
}

}  // namespace builtins
