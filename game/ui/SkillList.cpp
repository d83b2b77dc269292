#include "game/ui/SkillList.h"

#include "foundation/core/ListNode.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/LearnedEntries.h"
#include "scenario/Scenario.h"

void ShowSkillList(CChara& chara, int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 15, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
  for (;;) {
    window.Clear();
    window.PushString(CScenario::GetTermSkill(), CScenario::GetTextColor(), 0);
    CSkillEntry* skills = chara.GetSkills();
    const int count = skills ? skills->PushOptions(&window) : 0;
    window.PushOption(-1);
    window.PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
    const int choice = window.Select(chara.skillListCursor, count, nullptr, 0);
    if (choice < 0 || choice >= count) break;
    chara.skillListCursor = choice;
    // The detail window may run the world's windows; the entry is looked up
    // again from the list each time rather than kept.
    auto* entry = static_cast<CSkillEntry*>(CListNode::GetAt(chara.GetSkills(), choice));
    if (entry) entry->ShowDetail(x + 1, y + 1, &chara);
  }
  window.Close();
}
