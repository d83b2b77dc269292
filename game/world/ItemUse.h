#pragma once
// What an item does when it is shown or used, by kind. The records live in
// the scenario library, which does not know the world, so the world gives
// them their behaviour here (the pattern of ItemBehaviour.h).

class CChara;
class CItemData;
class CMessageWindow;

// Result bits of UseItem.
inline constexpr int kItemUsedCloseMenus = 1;  // the camp menu closes as well
inline constexpr int kItemRemoveOne = 2;       // the caller removes one from the bag

// Shows the item's icon in the window (8 x 8 tiles at tile (x, y), a
// translucent frame), drawn without waiting; the caller closes it. False,
// with nothing opened, for an item without an icon.
bool DrawItemIcon(const CItemData& item, CMessageWindow* window, int x, int y);

// A refusal of the item: the text in a 20 x 5 window at tile (x, y) with
// the item's icon beside it, until a key.
void ShowItemRefusal(const CItemData& item, const char* text, int x, int y);

// Uses the item for the user with its windows at tile (x, y). 0 when nothing
// happened (refused, cancelled, or a book that taught without being
// consumed); otherwise the bits above. Never touches the bag itself.
int UseItem(CItemData& item, int x, int y, CChara* user);
