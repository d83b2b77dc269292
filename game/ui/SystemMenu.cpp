/*
 * Runs a modal menu of five options in a loop until the player cancels. The settings, and a load
 * menu that returns, lead back to the same list with the cursor on the last choice. Going back to
 * the title leaves by exception and quitting ends the program, so neither reaches the Close after
 * the loop.
 */
#include "game/ui/SystemMenu.h"

#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/ShutdownEntry.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/Config.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/SaveMenus.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"

int g_SystemMenuPos = 0;

namespace {

enum SystemEntry { kEntryOptions, kEntryLoad, kEntryTitle, kEntryQuit, kEntryCount };

constexpr int kQuitFadeFrames = 15;

// The close request destroys the main window, whose shutdown ends the
// process; should it come back (no window, or a shutdown already under way),
// the program ends here all the same.
[[noreturn]] void Quit() {
  FadeOutScreen(kQuitFadeFrames);
  StopBgm();
  if (g_MainWindow != nullptr) g_MainWindow->SendMessage(WindowMessage::Close);
  else RunShutdownEntry();
  ExitProgram(0);
}

}  // namespace

void RunSystemMenu(int x, int y) {
  NoteWorldCall("RunSystemMenu");
  const std::uint32_t colour = CScenario::GetTextColor();
  CMessageWindow menu;
  menu.Init(x, y, 10, 10, kWindowTranslucent);
  menu.Open();
  for (;;) {
    menu.Clear();
    menu.PushString(CScenario::GetTermSystem(), colour, 0);
    for (const char* option : {CScenario::GetTermOptions(), CScenario::GetTermLoadGame(),
                               CScenario::GetTermBackToTitle(), CScenario::GetTermQuit(), CScenario::GetTermCancel()}) {
      menu.PushOption(0);
      menu.PushString(option, colour, 0);
    }
    // Five options are listed but kEntryCount is 4: Cancel, the fifth, gives 4 and ends the loop
    // just as a negative result does.
    const int chosen = menu.Select(g_SystemMenuPos, kEntryCount, nullptr, 0);
    if (chosen < 0 || chosen >= kEntryCount) break;
    // Stored before the switch, because a load, the title and quitting may not come back here.
    g_SystemMenuPos = chosen;
    switch (chosen) {
      case kEntryOptions:
        RunOptionMenu(x + 1, y + 1);
        break;
      case kEntryLoad:
        RunLoadMenu(x + 1, y + 1);  // a load leaves by CLoadHandler
        break;
      case kEntryTitle:
        throw CInitHandler();
      case kEntryQuit:
        Quit();
    }
  }
  menu.Close();
}
