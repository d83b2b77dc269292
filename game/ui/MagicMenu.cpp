// The camp menu's magic: the list of learned magic, and for a chosen one its
// command window (cast, help, register as a shortcut).

#include "foundation/core/Format.h"
#include "foundation/core/ListNode.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/CampMenu.h"
#include "game/ui/ShortcutMenu.h"
#include "game/world/Chara.h"
#include "game/world/LearnedEntries.h"
#include "game/world/MagicCast.h"
#include "game/world/Shortcut.h"
#include "scenario/MagicData.h"
#include "scenario/Scenario.h"

int g_MagicMenuCursor = 0;

namespace {

enum MagicCommand { kCast = 0, kDetails, kRegister, kBack };

// "Cost: L (current/maximum)" in the enough colour when the gauge can pay.
void PushCost(CMessageWindow& window, const char* term, int cost, float current, float maximum) {
  if (cost == 0) return;
  const std::uint32_t colour =
      current - static_cast<float>(cost) >= 0.0f ? CScenario::GetColorEnough() : CScenario::GetColorLacking();
  window.PushString(FormatText("\n消費%s: %d (%.1f/%.1f)", term, cost, static_cast<double>(current),
                               static_cast<double>(maximum)),
                    colour, 0);
}

// A small window that tells one thing and waits for a key.
void Tell(int x, int y, const char* text) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Message(true);
  window.Close();
}

// The command window of one magic, until it is cancelled or the magic was
// cast; true for a cast.
bool RunMagicCommands(CChara& chara, CMagicData& magic, CMagicEntry& entry, int x, int y) {
  CMessageWindow window;
  window.Init(x + 1, y + 1, 15, 6, kWindowTranslucent);
  window.wrap = false;
  window.Open();
  for (;;) {
    window.Clear();
    window.PushString(magic.GetName().GetText(), CScenario::GetTextColor(), 0);
    PushCost(window, CScenario::GetTermLifeGauge(), magic.m_LifeCost, chara.GetStatus(kLife),
             chara.GetStatus(kLifeMax));
    PushCost(window, CScenario::GetTermMagicGauge(), magic.m_MagicCost, chara.GetStatus(kMagic),
             chara.GetStatus(kMagicMax));
    const std::uint32_t text = CScenario::GetTextColor();
    window.PushOption(kCast);
    window.PushString(CScenario::GetTermUseMagic(), text, 0);
    window.PushOption(kDetails);
    window.PushString(CScenario::GetTermDetails(), text, 0);
    window.PushOption(kRegister);
    window.PushString(FormatText("%sに登録", CScenario::GetTermShortcut()), text, 0);
    window.PushOption(kBack);
    window.PushString(CScenario::GetTermCancel(), text, 0);
    const int choice = window.Select(g_MagicMenuCursor, kBack, nullptr, 0);
    if (choice < 0 || choice == kBack) break;
    g_MagicMenuCursor = choice;
    if (choice == kCast) {
      const char* lacking = nullptr;
      if (chara.GetStatus(kLife) - static_cast<float>(magic.m_LifeCost) < 0.0f) {
        lacking = CScenario::GetTermLifeGauge();
      } else if (chara.GetStatus(kMagic) - static_cast<float>(magic.m_MagicCost) < 0.0f) {
        lacking = CScenario::GetTermMagicGauge();
      }
      if (lacking) {
        Tell(x + 2, y + 2, FormatText("%sが不足しています。", lacking));
        continue;
      }
      // A cast leaves the windows where they are: the play frames that
      // follow draw over them.
      if (ExecuteMagic(magic, 0, 0, &chara, chara.GetLevel(), chara.GetStatus(kMagicPower), false) != 0) return true;
    } else if (choice == kDetails) {
      entry.ShowDetail(x + 2, y + 2, &chara);
    } else if (CShortcut* slot = ShortcutRegisterMenu(x + 2, y + 2, false)) {
      slot->SetMagic(&magic);
      Tell(x + 2, y + 2,
           FormatText("%s\n%sに登録しました。", magic.GetName().GetText(),
                      CScenario::GetTermShortcut()));
    }
  }
  window.Close();
  return false;
}

}  // namespace

bool CChara::MagicMenu(int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 15, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
  for (;;) {
    window.Clear();
    window.PushString(CScenario::GetTermMagic(), CScenario::GetTextColor(), 0);
    const int count = magic_ ? magic_->PushOptions(&window, *this) : 0;
    window.PushOption(-1);
    window.PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
    const int choice = window.Select(magicListCursor, count, nullptr, 0);
    if (choice < 0 || choice >= count) break;
    magicListCursor = choice;
    auto* entry = static_cast<CMagicEntry*>(CListNode::GetAt(magic_, choice));
    CMagicData* magic = entry ? entry->GetMagic() : nullptr;
    if (magic && RunMagicCommands(*this, *magic, *entry, x, y)) return true;
  }
  window.Close();
  return false;
}
