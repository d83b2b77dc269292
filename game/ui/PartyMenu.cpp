// The party menu of the camp menu: a member's status, handing over money and
// items, taking control of a member and reordering the members.

#include "game/ui/PartyMenu.h"

#include <cstdio>

#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/ItemBag.h"
#include "game/world/Party.h"
#include "game/world/StatusWindow.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"

int g_PartyMenuCursor = 0;

namespace {

// The command window's entries, as its option values.
enum PartyCommand { kCommandStatus, kCommandHandOver, kCommandControl, kCommandReorder, kCommandCancel };

// A translucent 20 x 5 window with one text that waits for the player.
void Notice(int x, int y, const char* text) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.PushString(text, CScenario::GetTextColor(), 0);
  window.Open();
  window.Message(false);
  window.Close();
}

void NoticeKnockedOut(int x, int y, const CChara& member) {
  char text[512];
  std::snprintf(text, sizeof text, "%sは%sです。", member.GetAlias().GetText(), CScenario::GetTermKnockedOut());
  Notice(x, y, text);
}

CCharaRef* EntryAt(CCharaRef* head, int index) {
  CCharaRef* e = head;
  for (int i = 0; i < index && e; ++i) e = e->Next();
  return e;
}

int IndexOf(CCharaRef* head, const CChara* chara) {
  int index = 0;
  for (CCharaRef* e = head; e; e = e->Next(), ++index) {
    if (e->GetChara() == chara) return index;
  }
  return -1;
}

// Whether the member is close enough to the controlled character to hand
// things over: within the reach and half a cell, or on the same spot when
// the scenario gives no reach.
bool WithinReach(const CChara& member) {
  if (!g_ControlledChara) return false;
  const int reach = CScenario::GetReachDistance();
  const double limit = reach > 0 ? reach + 0.5 : 0.0;
  return g_ControlledChara->DistanceTo(&member) <= limit;
}

void HandOver(int x, int y, CChara& member) {
  if (!member.IsAlive()) {
    NoticeKnockedOut(x, y, member);
  } else if (!WithinReach(member)) {
    Notice(x, y, "距離が遠すぎます。");
  } else if (CItemBag* bag = member.GetBag()) {
    bag->OpenBoxScreen(x, y, g_ControlledChara);
  }
}

// The commands for the member (the controlled character cannot hand over to
// or take control of itself); the cursor's place is kept for the whole run,
// whichever member the window was for.
int ChooseCommand(CMessageWindow& window, const CChara& member) {
  const std::uint32_t text = CScenario::GetTextColor();
  window.Clear();
  window.PushString(member.GetAlias().GetText(), text, 0);
  int count = 0;
  auto option = [&](int command, const char* label) {
    window.PushOption(command);
    window.PushString(label, text, 0);
    ++count;
  };
  option(kCommandStatus, CScenario::GetTermStatus());
  if (&member != g_ControlledChara) {
    option(kCommandHandOver, "金品受け渡し");
    option(kCommandControl, "操作対象に設定");
  }
  option(kCommandReorder, "並び替え");
  option(kCommandCancel, CScenario::GetTermCancel());
  int command = kCommandCancel;
  const int chosen = window.Select(g_PartyMenuCursor, count - 1, &command, 0);
  g_PartyMenuCursor = chosen;
  return chosen < 0 || chosen == count - 1 ? kCommandCancel : command;
}

}  // namespace

bool CParty::PartyMenu(int x, int y) {
  const std::uint32_t text = CScenario::GetTextColor();
  CMessageWindow members;
  members.Init(x, y, 15, 10, kWindowTranslucent | kWindowArrows);
  members.Open();
  // The member window's cursor belongs to this opening: it starts on the
  // controlled character and follows the member last chosen.
  int cursor = IndexOf(members_, g_ControlledChara);
  if (cursor < 0) cursor = 0;
  for (;;) {
    members.Clear();
    members.PushString(name_.GetText(), text, 0);
    int count = 0;
    for (CCharaRef* e = members_; e; e = e->Next(), ++count) {
      const CChara* c = e->GetChara();
      members.PushOption(count);
      members.PushString(c ? c->GetAlias().GetText() : "-",
                         c && c == g_ControlledChara ? CScenario::GetColorCurrentChara() : text, 0);
    }
    members.PushOption(count);
    members.PushString(CScenario::GetTermCancel(), text, 0);
    const int chosen = members.Select(cursor, count, nullptr, 0);
    CCharaRef* entry = chosen >= 0 && chosen < count ? EntryAt(members_, chosen) : nullptr;
    if (!entry) {
      members.Close();
      return false;
    }
    cursor = chosen;
    CChara* member = entry->GetChara();
    if (!member) continue;

    CMessageWindow commands;
    commands.Init(x + 1, y + 1, 15, 6, kWindowTranslucent);
    commands.wrap = false;
    commands.Open();
    for (bool inCommands = true; inCommands;) {
      switch (ChooseCommand(commands, *member)) {
        case kCommandStatus:
          member->ShowStatus(x + 2, y + 2);
          break;
        case kCommandHandOver:
          HandOver(x + 2, y + 2, *member);
          break;
        case kCommandControl:
          if (!member->IsAlive()) {
            NoticeKnockedOut(x + 2, y + 2, *member);
            break;
          }
          g_ControlledChara = member;
          member->CenterCamera();
          commands.Close();
          members.Close();
          return true;
        case kCommandReorder: {
          CMessageWindow order;
          order.Init(x + 2, y + 2, 15, 10, kWindowTranslucent | kWindowArrows);
          order.PushString("並び替え先", text, 0);
          order.Open();
          int other = -1;
          CChara* target = SelectMember(&order, member, &other);
          order.Close();
          if (!target) break;
          if (target != member) {
            // The two swap places; the entries and their keys stay.
            CCharaRef* otherEntry = EntryAt(members_, other);
            otherEntry->SetChara(member);
            entry->SetChara(target);
            cursor = other;
            g_StatusWindow.Close();
            ShowMiniStatus();
          }
          inCommands = false;
          break;
        }
        default:
          inCommands = false;
          break;
      }
    }
    commands.Close();
  }
}
