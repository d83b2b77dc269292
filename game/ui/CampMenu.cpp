// The camp menu: the controlled character's window of items, magic,
// equipment, skills, status, shortcuts, party, map view, the scenario's own
// command and the system menu.
//
// Game-flow exceptions (a load, back to title, a new game, leaving the map)
// and the exit hook pass through these frames untouched: nothing here
// catches them, and the windows are plain locals whose destruction frees
// their pictures without drawing or touching a character.

#include "game/ui/CampMenu.h"

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/MapView.h"
#include "game/ui/ShortcutMenu.h"
#include "game/ui/SkillList.h"
#include "game/ui/SystemMenu.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/ItemBag.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "scenario/Scenario.h"
#include "script/runtime/Script.h"

int g_CampMenuCursor = 0;

namespace {

constexpr int kGlideFrames = 3;
constexpr int kGlideFlags = kScrollCompass | kScrollMiniStatus;

enum CampEntry {
  kEntryItems = 0, kEntryMagic, kEntryEquip, kEntrySkills, kEntryStatus, kEntryShortcuts, kEntryParty, kEntryMapView,
  kEntryCommand, kEntrySystem, kEntryCancel
};

bool GaugeFull(const CChara& chara) { return chara.GetStatus(kAction) >= chara.GetStatus(kActionMax); }

// The scenario's own entry exists when it names both its label and its
// function.
bool HasCommandEntry() {
  return g_Scenario && g_Scenario->m_MenuCommandLabel.GetLength() > 0 &&
         g_Scenario->m_MenuCommandFunction.GetLength() > 0;
}

// The camera origin moves to its target cell, gliding over a few frames.
void GlideToCameraCell() {
  const int fromX = g_CameraX, fromY = g_CameraY;
  CenterCameraOnCell(g_CameraCellX, g_CameraCellY, g_CameraCellLevel);
  ScrollCamera(fromX, fromY, g_CameraX, g_CameraY, kGlideFrames, kGlideFlags);
}

// The entries in window order; without the command entry the system menu
// and cancel move up one.
int EntryOfOption(int option, bool withCommand) {
  if (!withCommand && option >= kEntryCommand) return option + 1;
  return option;
}

void FillCampWindow(CMessageWindow& window, const CChara& chara, bool withCommand) {
  const std::uint32_t text = CScenario::GetTextColor();
  window.PushString(chara.GetAlias().GetText(), text, 0);
  const char* labels[] = {
      CScenario::GetTermItem(),   CScenario::GetTermMagic(),    CScenario::GetTermEquip(),
      CScenario::GetTermSkill(),  CScenario::GetTermStatus(),   CScenario::GetTermShortcut(),
      CScenario::GetTermParty(),  CScenario::GetTermMapView(),
      withCommand ? g_Scenario->m_MenuCommandLabel.GetText() : nullptr,
      CScenario::GetTermSystem(), CScenario::GetTermCancel()};
  int option = 0;
  for (const char* label : labels) {
    if (!label) continue;
    window.PushOption(option++);
    window.PushString(label, text, 0);
  }
}

void TellNoParty(int x, int y) {
  CMessageWindow window;
  window.Init(x, y, 20, 5, kWindowTranslucent);
  window.Open();
  window.PushString(FormatText("%sは編成されていません。", CScenario::GetTermParty()), CScenario::GetTextColor(), 0);
  window.Message(true);
  window.Close();
}

}  // namespace

void OpenMainMenu(int x, int y) {
  CChara* chara = g_ControlledChara;
  if (!chara || !GaugeFull(*chara) || !(chara->GetStatus(kLife) > 0.0f)) return;
  PlayMenuSound();
  const bool withCommand = HasCommandEntry();
  CMessageWindow window;
  window.Init(x, y, 10, withCommand ? 12 : 11, kWindowTranslucent);
  for (;;) {
    // The scenario's command may run play steps, which can leave no
    // controlled character at all; the menu then ends as for an empty gauge.
    if (g_ControlledChara && g_ControlledChara->CampMenu(&window, x, y) == 1) return;
    if (g_ControlledChara && GaugeFull(*g_ControlledChara)) continue;
    GlideToCameraCell();
    return;
  }
}

int CChara::CampMenu(CMessageWindow* window, int x, int y) {
  CenterCamera();
  GlideToCameraCell();
  const bool withCommand = HasCommandEntry();
  const int cancelOption = withCommand ? kEntryCancel : kEntryCancel - 1;
  // Opened once per showing: the submenus put the screen under their own
  // windows back, so this window stays on the screen between passes.
  window->wrap = false;
  window->Open();
  for (;;) {
    window->Clear();
    FillCampWindow(*window, *this, withCommand);
    const int option = window->Select(g_CampMenuCursor, cancelOption, nullptr, 0);
    if (option < 0 || option == cancelOption) {
      window->Close();
      return 1;
    }
    g_CampMenuCursor = option;
    switch (EntryOfOption(option, withCommand)) {
      case kEntryItems:
        if (GetAilmentFlag(kCannotUseItems)) break;
        selectedSlot_ = nullptr;
        if (bag_->ItemMenu(x + 1, y + 1, nullptr, this, 0) != 0) return 1;
        break;
      case kEntryMagic:
        if (GetAilmentFlag(kCannotUseMagic)) break;
        if (MagicMenu(x + 1, y + 1)) return 1;
        break;
      case kEntryEquip:
        if (GetAilmentFlag(kCannotUseItems)) break;
        EquipMenu(x + 1, y + 1, bag_);
        break;
      case kEntrySkills:
        ShowSkillList(*this, x + 1, y + 1);
        break;
      case kEntryStatus:
        ShowStatus(x + 1, y + 1);
        break;
      case kEntryShortcuts:
        if (ShortcutRegisterMenu(x + 1, y + 1, true)) return 1;
        break;
      case kEntryParty:
        if (!party_) TellNoParty(x + 1, y + 1);
        else if (party_->PartyMenu(x + 1, y + 1)) return 0;
        break;
      case kEntryMapView:
        ShowMapView(x + 1, y + 1);
        break;
      case kEntryCommand: {
        // The script may delete this character; it is found again by its
        // handle before anything of it is read.
        const std::uint32_t handle = GetHandle();
        if (g_CurrentScript) g_CurrentScript->RunFunction(g_Scenario->m_MenuCommandFunction);
        CChara* self = handle ? FindCharaByHandle(handle) : this;
        if (self != this || !GaugeFull(*this)) return 0;
        break;
      }
      case kEntrySystem:
        RunSystemMenu(x + 1, y + 1);
        break;
      default:
        break;
    }
  }
}
