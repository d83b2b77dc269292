/*
 * Supplies the small pieces the item screens build their windows from, and holds the cursors they
 * share between openings. Text passes through PushText, which gives it the common colour. Options
 * push their value first, then their text.
 */
#include "game/ui/ItemScreenParts.h"

#include <utility>

#include "foundation/core/ListNode.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ItemScreens.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

int g_ItemMenuCursor = 0;
int g_BoxScreenCursor = 0;
int g_SellMenuCursor = 0;

namespace item_screens {

std::uint32_t TextColour() { return CScenario::GetTextColor(); }

void PushText(CMessageWindow& window, const char* text) { window.PushString(text, TextColour(), 0); }

void PushOptionText(CMessageWindow& window, int value, const char* text) {
  window.PushOption(value);
  PushText(window, text);
}

const char* ItemName(const CItemData& item) { return item.GetName().GetText(); }

// The cursor starts on the second option, no. Only index 0 counts as yes, so a negative choice
// also means no.
bool AskYes(CMessageWindow& window) {
  PushOptionText(window, 0, "はい");
  PushOptionText(window, 1, "いいえ");
  return window.Select(1, 1, nullptr, 0) == 0;
}

void ShowItemMessage(int x, int y, const CItemData& item, const char* text) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  PushText(window, text);
  CMessageWindow icon;
  const bool shown = DrawItemIcon(item, &icon, x + 22, y);
  window.Message(true);
  if (shown) icon.Close();
  window.Close();
}

// Positions count every stack in the chain, including those a filter hides.
CItemStack* StackAt(const CItemBag& bag, int position) {
  if (position < 0) return nullptr;
  CItemStack* stack = static_cast<CItemStack*>(CListNode::GetAt(bag.GetStacks(), position));
  return stack && stack->GetItem() ? stack : nullptr;
}

}  // namespace item_screens
