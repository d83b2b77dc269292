// Using what a shortcut slot holds: from the slot menu and from the play
// step's shortcut buttons.

#include <cstdint>

#include "foundation/core/Format.h"
#include "foundation/platform/Input.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemUse.h"
#include "game/world/MagicCast.h"
#include "game/world/Shortcut.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

namespace {

// The buttons of the first common and the first personal slot; the other
// slots follow in order.
constexpr int kButtonFirstCommonSlot = 16;
constexpr int kButtonFirstPersonalSlot = 26;
// Where the buttons' windows open.
constexpr int kKeyWindowX = 4;
constexpr int kKeyWindowY = 1;

// A refusal in a 20 x 5 window at (x, y), with the item's icon beside it
// when there is an item, until a key.
void ShowRefusal(const char* text, const CItemData* item, int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  CMessageWindow icon;
  const bool iconShown = item && DrawItemIcon(*item, &icon, x + 22, y);
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Message(true);
  if (iconShown) icon.Close();
  window.Close();
}

// The first slot with a record whose button was pressed this frame.
CShortcut* PressedSlot(CShortcut* slots, int firstButton) {
  for (int i = 0; i < kShortcutCount; ++i) {
    if (GetButtonInput(firstButton + i) == 2 && !slots[i].IsEmpty()) return &slots[i];
  }
  return nullptr;
}

// Item and magic slots only: a stored kind of anything else counts as empty.
bool UseSlot(CShortcut& slot, CChara& chara, int x, int y) {
  if (slot.IsEmpty()) return false;
  if (slot.GetKind() == CShortcut::kItem) return chara.UseShortcutItem(x, y, static_cast<CItemData*>(slot.GetRecord()));
  if (slot.GetKind() == CShortcut::kMagic) {
    return chara.UseShortcutMagic(x, y, static_cast<CMagicData*>(slot.GetRecord()));
  }
  return false;
}

}  // namespace

bool CShortcut::Use(int x, int y) {
  if (!g_ControlledChara) return false;
  return UseSlot(*this, *g_ControlledChara, x, y);
}

void CChara::PollShortcutKeys() {
  if (status_[kAction] < status_[kActionMax] || !IsAlive()) return;
  CShortcut* slot = PressedSlot(g_CommonShortcuts, kButtonFirstCommonSlot);
  if (!slot && shortcuts_) slot = PressedSlot(shortcuts_, kButtonFirstPersonalSlot);
  if (slot) UseSlot(*slot, *this, kKeyWindowX, kKeyWindowY);
}

bool CChara::UseShortcutItem(int x, int y, CItemData* item) {
  // Equipment is worn from the equipment menu, never used.
  if (!item || item->IsEquipment() || item->IsAccessory()) return false;
  const char* name = item->GetName().GetText();
  if (!bag_ || bag_->Count(item) < 1) {
    ShowRefusal(FormatText("『%s』がありません。", name), item, x, y);
    return false;
  }
  switch (CheckRequirement(item->m_RequiredLevel, item->m_SkillRequirements.Head())) {
    case 0: break;
    case 1:
    case 3:
      ShowRefusal(FormatText("%s\n必要%sに達していません。", name, CScenario::GetTermLevel()), item, x, y);
      return false;
    case 2:
      ShowRefusal(FormatText("%s\n必要%sが不足しています。", name, CScenario::GetTermSkill()), item, x, y);
      return false;
    default: return false;
  }
  const int result = UseItem(*item, x, y, this);
  if (result == 0) return false;
  if (result & kItemRemoveOne) bag_->Remove(item, 1);
  return true;
}

bool CChara::UseShortcutMagic(int x, int y, CMagicData* magic) {
  if (!magic) return false;
  if (!KnowsMagic(magic)) {
    ShowRefusal(FormatText("『%s』は未修得です。", magic->GetName().GetText()), nullptr, x, y);
    return false;
  }
  // The cast takes the costs itself; here they are only checked.
  const char* lacking = nullptr;
  if (status_[kLife] - static_cast<float>(magic->m_LifeCost) < 0.0f) {
    lacking = CScenario::GetTermLifeGauge();
  } else if (status_[kMagic] - static_cast<float>(magic->m_MagicCost) < 0.0f) {
    lacking = CScenario::GetTermMagicGauge();
  }
  if (lacking) {
    ShowRefusal(FormatText("%sが不足しています。", lacking), nullptr, x, y);
    return false;
  }
  return ExecuteMagic(*magic, 0, 0, this, level_, status_[kMagicPower], false) != 0;
}
