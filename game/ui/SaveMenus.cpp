#include "game/ui/SaveMenus.h"

#include <string>

#include "foundation/core/Format.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotList.h"
#include "game/saves/SlotLoad.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kListWidth = 15;
constexpr int kListHeight = 20;
constexpr int kAskWidth = 15;
constexpr int kAskHeight = 5;

std::uint32_t Colour() { return CScenario::GetTextColor(); }

// The slot the player chose in the list, or -1 when the list was left. Both
// menus start on the slot last chosen in either of them.
struct SlotChoice {
  int slot = -1;
  bool filled = false;
};

SlotChoice ChooseSlot(CMessageWindow& list, const char* heading) {
  list.Clear();
  list.SetIndent(0);
  list.PushString(heading, Colour(), 0);
  ListSaveSlots(&list);
  const int count = SaveSlotCount();
  int value = 0;
  const int chosen = list.Select(g_LastSaveSlot, count, &value, 0);
  if (chosen < 0 || chosen >= count) return {};
  g_LastSaveSlot = chosen;
  return {chosen, value != 0};
}

// "データ%d" with the action and the cancel term; true for the action. The
// cancel option is the second one, so a cancel lands on it.
bool Confirm(CMessageWindow& window, int slot, const char* action) {
  window.PushString(FormatText("データ%d", slot), Colour(), 0);
  window.PushOption(0);
  window.PushString(action, Colour(), 0);
  window.PushOption(0);
  window.PushString(CScenario::GetTermCancel(), Colour(), 0);
  window.Open();
  return window.Select(0, 1, nullptr, 0) == 0;
}

void ShowNoFile(int x, int y, int slot) {
  CMessageWindow window;
  window.Init(x, y, kAskWidth, kAskHeight, kWindowTranslucent);
  // The file name goes through "%s" like every text the menus show.
  window.PushString(FormatText("\"%s\"\nファイルがありません。", SaveSlotFileName(slot).c_str()), Colour(), 0);
  window.Open();
  window.Message(true);
  window.Close();
}

void ShowSaved(int x, int y, int slot) {
  CMessageWindow window;
  window.Init(x, y, kAskWidth, kAskHeight, kWindowTranslucent);
  window.PushString(FormatText("%s: データ%d\n完了しました。", CScenario::GetTermSaveGame(), slot), Colour(), 0);
  window.PushOption(0);
  window.Open();
  window.Message(true);
  window.Close();
}

// One pass of the load menu after a slot was chosen. A good slot leaves by
// CLoadHandler (or CInitHandler when it turns out damaged after the reset);
// everything else comes back here for the list.
void LoadChosen(int x, int y, const SlotChoice& choice) {
  if (!choice.filled) {
    ShowNoFile(x + 1, y + 1, choice.slot);
    return;
  }
  CMessageWindow ask;
  ask.Init(x + 1, y + 1, kAskWidth, kAskHeight, kWindowTranslucent);
  if (Confirm(ask, choice.slot, CScenario::GetTermLoadGame())) LoadSaveSlot(choice.slot);
  ask.Close();
}

// One pass of the save menu after a slot was chosen; true once the game was
// saved, which ends the menu.
bool SaveChosen(int x, int y, const SlotChoice& choice) {
  CMessageWindow ask;
  const bool asked = choice.filled;
  if (asked) {
    ask.Init(x + 1, y + 1, kAskWidth, kAskHeight, kWindowTranslucent);
    if (!Confirm(ask, choice.slot, CScenario::GetTermSaveGame())) {
      ask.Close();
      return false;
    }
  }
  SaveGlobalData();
  // A failed write has shown its message and left the old file whole: no
  // completion, back to the list.
  const bool saved = WriteSaveSlot(choice.slot);
  if (saved) ShowSaved(asked ? x + 2 : x + 1, asked ? y + 2 : y + 1, choice.slot);
  if (asked) ask.Close();
  return saved;
}

}  // namespace

void RunLoadMenu(int x, int y) {
  NoteWorldCall("RunLoadMenu");
  CMessageWindow list;
  list.Init(x, y, kListWidth, kListHeight, kWindowTranslucent | kWindowArrows);
  list.Open();
  for (;;) {
    const SlotChoice choice = ChooseSlot(list, CScenario::GetTermLoadGame());
    if (choice.slot < 0) break;
    LoadChosen(x, y, choice);
  }
  list.Close();
}

void RunSaveMenu(int x, int y) {
  NoteWorldCall("RunSaveMenu");
  CMessageWindow list;
  list.Init(x, y, kListWidth, kListHeight, kWindowTranslucent | kWindowArrows);
  list.Open();
  for (;;) {
    const SlotChoice choice = ChooseSlot(list, CScenario::GetTermSaveGame());
    if (choice.slot < 0 || SaveChosen(x, y, choice)) break;
  }
  list.Close();
}
