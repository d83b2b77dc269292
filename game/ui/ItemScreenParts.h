#pragma once
// Pieces the item screens share: their texts, the yes-or-no question, the
// message window with an item's icon, and the stack an option value names.

#include <cstdint>

class CItemBag;
class CItemData;
class CItemStack;
class CMessageWindow;

namespace item_screens {

std::uint32_t TextColour();
void PushText(CMessageWindow& window, const char* text);
void PushOptionText(CMessageWindow& window, int value, const char* text);
const char* ItemName(const CItemData& item);

// Pushes the options "はい" and "いいえ" and asks, starting on and cancelling
// to "いいえ"; true for "はい".
bool AskYes(CMessageWindow& window);

// A window of 20 x 5 tiles at (x, y) with one text and the item's icon 22
// tiles to the right, waiting for the player; both close again.
void ShowItemMessage(int x, int y, const CItemData& item, const char* text);

// The stack at a position of the bag's whole chain; null when a change of the
// bag left nothing there.
CItemStack* StackAt(const CItemBag& bag, int position);

}  // namespace item_screens
