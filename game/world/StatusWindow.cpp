#include "game/world/StatusWindow.h"

#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Party.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Scenario.h"

CMessageWindow g_StatusWindow;

namespace {

// A gauge as a bar of six tiles on a line of its own; huge or damaged values
// saturate instead of overflowing.
void PushBar(CMessageWindow* window, const CChara& chara, int current, int style) {
  window->SetGraph(6, 0, style, SaturateToInt(static_cast<double>(chara.GetStatus(current)) * 100.0 + 0.5),
                   SaturateToInt(static_cast<double>(chara.GetStatus(current + 1)) * 100.0 + 0.5));
  window->PushString("\n", CScenario::GetTextColor(), 0);
}

// The window at the bottom right, as tall as its lines; it is set up again
// only when the height changes, so the window keeps its place between frames.
void SetUpStatusWindow(CMessageWindow* window, int height) {
  if (window->GetHeight() == height) return;
  window->Init(32, 28 - height, 6, height, kWindowTranslucent);
  window->SetAlign(1);
  window->wrap = false;
}

}  // namespace

// The controlled character takes four lines (its name and three gauges),
// every other member two (its name and its life).
void CChara::DrawMiniStatus(CMessageWindow* window) {
  if (this == g_ControlledChara) {
    window->PushString(alias_.GetText(), CScenario::GetColorCurrentChara(), 0);
    window->PushString("\n", CScenario::GetTextColor(), 0);
    PushBar(window, *this, kAction, 1);
    PushBar(window, *this, kLife, 2);
    PushBar(window, *this, kMagic, 3);
  } else {
    window->PushString(alias_.GetText(), CScenario::GetTextColor(), 0);
    window->PushString("\n", CScenario::GetTextColor(), 0);
    PushBar(window, *this, kLife, 2);
  }
}

void CParty::DrawStatus(CMessageWindow* window) {
  // Formed in 64 bits: the count is bounded only by the registry.
  SetUpStatusWindow(window, ClampToInt(2LL * CountMembers() + 2));
  window->Open();
  window->Clear();
  for (CCharaRef* e = members_; e; e = e->Next()) {
    if (CChara* member = e->GetChara()) member->DrawMiniStatus(window);
  }
  window->Render();
}

void ShowMiniStatus() {
  // Tests watch the play frame's status window through the call hook.
  NoteWorldCall("ShowMiniStatus");
  CChara* chara = g_ControlledChara;
  if (!chara) return;
  if (CParty* party = chara->GetParty()) {
    party->DrawStatus(&g_StatusWindow);
    return;
  }
  SetUpStatusWindow(&g_StatusWindow, 4);
  g_StatusWindow.Open();
  g_StatusWindow.Clear();
  chara->DrawMiniStatus(&g_StatusWindow);
  g_StatusWindow.Render();
}
