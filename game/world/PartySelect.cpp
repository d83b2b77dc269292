// The member choice of a party: the consumables' target and the party
// menu's reordering use it.

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Party.h"
#include "scenario/Scenario.h"

CChara* CParty::SelectMember(CMessageWindow* window, const CChara* highlighted, int* outIndex) {
  int count = 0;
  int initial = 0;
  for (CCharaRef* e = members_; e; e = e->Next(), ++count) {
    CChara* c = e->GetChara();
    // Option values are ints: the member travels as its handle.
    window->PushOption(c ? static_cast<int>(c->GetHandle()) : 0);
    const bool current = c && c == highlighted;
    if (current) initial = count;
    window->PushString(c ? c->GetAlias().GetText() : "-",
                       current ? CScenario::GetColorCurrentChara() : CScenario::GetTextColor(), 0);
  }
  window->PushOption(0);
  window->PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
  const int chosen = window->Select(initial, count, nullptr, 0);
  CChara* member = nullptr;
  if (chosen >= 0 && chosen < count) {
    CCharaRef* e = members_;
    for (int i = 0; i < chosen && e; ++i) e = e->Next();
    member = e ? e->GetChara() : nullptr;
  }
  if (outIndex) *outIndex = member ? chosen : -1;
  return member;
}
