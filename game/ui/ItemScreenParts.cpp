#include "game/ui/ItemScreenParts.h"

#include <utility>

#include "foundation/core/ListNode.h"
#include "game/ui/ItemScreens.h"
#include "game/ui/MenuWatch.h"
#include "game/ui/MessageWindow.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

int g_ItemMenuCursor = 0;
int g_BoxScreenCursor = 0;
int g_SellMenuCursor = 0;

namespace {

void ShowToWatch(const CMessageWindow& window, bool waiting = true) { WatchMenuWindow(window, waiting); }

}  // namespace

namespace item_screens {

std::uint32_t TextColour() { return CScenario::GetTextColor(); }

void PushText(CMessageWindow& window, const char* text) { window.PushString(text, TextColour(), 0); }

void PushOptionText(CMessageWindow& window, int value, const char* text) {
  window.PushOption(value);
  PushText(window, text);
}

const char* ItemName(const CItemData& item) { return item.GetName().GetText(); }

void Draw(CMessageWindow& window) {
  ShowToWatch(window, false);
  window.Render();
}

int AskChoice(CMessageWindow& window, int initial, int cancelIndex, int* outValue) {
  ShowToWatch(window);
  return window.Select(initial, cancelIndex, outValue, 0);
}

int AskNumber(CMessageWindow& window, int initial, int cancelValue) {
  ShowToWatch(window);
  return window.InputNumber(initial, cancelValue);
}

int WaitMessage(CMessageWindow& window, bool follow) {
  ShowToWatch(window);
  return window.Message(follow);
}

bool AskYes(CMessageWindow& window) {
  PushOptionText(window, 0, "はい");
  PushOptionText(window, 1, "いいえ");
  return AskChoice(window, 1, 1, nullptr) == 0;
}

void ShowItemMessage(int x, int y, const CItemData& item, const char* text) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  PushText(window, text);
  CMessageWindow icon;
  const bool shown = DrawItemIcon(item, &icon, x + 22, y);
  WaitMessage(window, true);
  if (shown) icon.Close();
  window.Close();
}

CItemStack* StackAt(const CItemBag& bag, int position) {
  if (position < 0) return nullptr;
  CItemStack* stack = static_cast<CItemStack*>(CListNode::GetAt(bag.GetStacks(), position));
  return stack && stack->GetItem() ? stack : nullptr;
}

}  // namespace item_screens
