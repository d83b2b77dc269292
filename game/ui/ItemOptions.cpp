// The lines that list a bag's stacks, their prices and the bag's status, the
// icon of a stack and the item detail window, with the money arithmetic the
// price lines and the screens share.

#include <algorithm>
#include <limits>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/ItemScreenParts.h"
#include "game/ui/ItemScreens.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/ItemText.h"
#include "game/world/ItemUse.h"
#include "scenario/ItemData.h"
#include "scenario/Scenario.h"

using namespace item_screens;

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Price x count x rate can pass 64 bits when a script asks for a huge rate.
__extension__ typedef __int128 Wide;

int ClampWide(Wide v) { return static_cast<int>(std::clamp<Wide>(v, kIntMin, kIntMax)); }

bool PassesFilter(const CItemData& item, int filter) {
  if (filter == 1) return item.IsEquipment();
  if (filter == 2) return item.IsAccessory();
  return true;
}

// The name alone for a single item, with the multiplication sign and the
// count from two on.
void PushStackName(CMessageWindow& window, const CItemStack& stack, const char* end) {
  const char* name = ItemName(*stack.GetItem());
  if (stack.GetCount() < 2) {
    PushText(window, FormatText("%s%s", name, end));
  } else {
    PushText(window, FormatText("%s×%d%s", name, stack.GetCount(), end));
  }
}

}  // namespace

std::int64_t SellValue(int price, int rate) { return static_cast<std::int64_t>(price) * rate / 100; }

int SaleGain(int price, int count, int rate) { return ClampWide(static_cast<Wide>(price) * count * rate / 100); }

int TransferAmount(int asked, int held, int receiverMoney) {
  if (asked < 1) return 0;
  const std::int64_t room = kIntMax - std::max<std::int64_t>(receiverMoney, 0);
  return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>({asked, held, room})));
}

int CItemStack::PushOptions(const CItemStack* head, CMessageWindow* window, int filter) {
  int added = 0;
  int position = 0;
  for (const CItemStack* stack = head; stack; stack = stack->Next(), ++position) {
    const CItemData* item = stack->GetItem();
    if (!item || !PassesFilter(*item, filter)) continue;
    window->PushOption(position);
    PushStackName(*window, *stack, "");
    ++added;
  }
  return added;
}

int CItemStack::PushPriceOptions(const CItemStack* head, CMessageWindow* window, int rate) {
  int count = 0;
  for (const CItemStack* stack = head; stack; stack = stack->Next(), ++count) {
    window->PushOption(count);
    if (stack->GetItem()) stack->PushPriceLine(window, rate);
  }
  return count;
}

void CItemStack::PushPriceLine(CMessageWindow* window, int rate) const {
  const CItemData* item = GetItem();
  if (!item) return;
  window->SetAlign(0);
  PushStackName(*window, *this, "\n");
  window->SetAlign(2);
  const char* unit = CScenario::GetTermMoneyUnit();
  if (!item->IsSellable()) {
    window->PushString("売却不可", CScenario::GetColorLacking(), 0);
    return;
  }
  const std::int64_t value = SellValue(item->m_Price, rate);
  if (value < 10) {
    // Below ten the half units show: the product as a float times 0.01.
    const float shown = static_cast<float>(static_cast<std::int64_t>(item->m_Price) * rate) * 0.01f;
    window->PushString(FormatText("%.1f%s", shown, unit), CScenario::GetColorEnough(), 0);
  } else {
    window->PushString(FormatText("%d%s", ClampWide(value), unit), CScenario::GetColorEnough(), 0);
  }
}

bool CItemStack::DrawIcon(CMessageWindow* window, int x, int y) const {
  return GetItem() && DrawItemIcon(*GetItem(), window, x, y);
}

void CItemStack::ShowDetails(int x, int y, CChara* chara) const {
  const CItemData* item = GetItem();
  if (!item) return;
  CMessageWindow window;
  window.Init(x, y, 20, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
  window.SetAlign(1);
  PushText(window, FormatText("%s\n", ItemName(*item)));
  window.SetAlign(0);
  // The help text colours its requirement lines by a character; without one
  // (nobody controlled) the name alone is shown.
  if (chara) DescribeItem(&window, *item, *chara);
  CMessageWindow icon;
  const bool shown = DrawIcon(&icon, x + 22, y);
  window.Message(false);
  if (shown) icon.Close();
  window.Close();
}

void CItemBag::PushStatusLines(CMessageWindow* window) {
  if (capacity_ == baseCapacity_) {
    PushText(*window, FormatText("%s: %d/%d\n", name_.GetText(), load_, capacity_));
  } else {
    PushText(*window, FormatText("%s: %d/%d (%d%+d)\n", name_.GetText(), load_, capacity_, baseCapacity_,
                                 ClampWide(static_cast<Wide>(capacity_) - baseCapacity_)));
  }
  window->SetGraph(window->GetWidth(), 0, 4, load_, capacity_);
  PushText(*window, FormatText("\n%s: %d%s", CScenario::GetTermMoney(), money_, CScenario::GetTermMoneyUnit()));
}
