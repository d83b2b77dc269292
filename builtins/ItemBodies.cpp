// The built-in that shows an item's icon.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "game/ui/MessageWindow.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/ScenarioTable.h"

namespace builtins {

void DrawItemBody() {
  const int id = ArgInt(2);
  const auto* item =
      id >= 1 ? static_cast<const CItemData*>(CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Items), id)) : nullptr;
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
