// The settings dialog: a main window of pages, each page a second window
// one tile down and right of it, closed again before the main window asks
// anew. Cancelling a page changes nothing.

#include "game/ui/OptionMenu.h"

#include <initializer_list>

#include "foundation/platform/FrameClock.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/InputSettings.h"
#include "game/kit/MessageWindow.h"
#include "game/saves/Config.h"
#include "game/ui/KeyAssignPage.h"
#include "game/world/PlaySettings.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"

int g_OptionPage = 0;

namespace {

enum OptionPage {
  kPageScroll,
  kPageSpeed,
  kPageFps,
  kPageScreen,
  kPageBlood,
  kPageKeyboard,
  kPagePad,
  kPageCount,  // also the cancel option's index
};

constexpr int kScrollOptions = 6;

std::uint32_t Colour() { return CScenario::GetTextColor(); }

void PushOptions(CMessageWindow& window, std::initializer_list<const char*> options) {
  for (const char* option : options) {
    window.PushOption(0);
    window.PushString(option, Colour(), 0);
  }
  window.PushOption(0);
  window.PushString(CScenario::GetTermCancel(), Colour(), 0);
}

// A page of plain choices: the text, the options and the cancel term, with
// the cursor on `initial`. The chosen index, or -1 when cancelled.
int ChoosePage(int x, int y, int w, int h, const char* text, std::initializer_list<const char*> options,
               int initial) {
  CMessageWindow page;
  page.Init(x, y, w, h, kWindowTranslucent);
  page.PushString(text, Colour(), 0);
  PushOptions(page, options);
  page.Open();
  const int cancel = static_cast<int>(options.size());
  const int chosen = page.Select(initial, cancel, nullptr, 0);
  page.Close();
  return chosen >= 0 && chosen < cancel ? chosen : -1;
}

// The two-way pages ("あり" first): the cursor starts on the current state.
void ChooseFlag(int x, int y, int w, const char* text, int& flag) {
  const int chosen = ChoosePage(x, y, w, 5, text, {"あり", "なし"}, flag ? 0 : 1);
  if (chosen >= 0) flag = chosen == 0 ? 1 : 0;
}

void RunPage(int page, int x, int y) {
  switch (page) {
    case kPageScroll: {
      const int chosen = ChoosePage(x, y, 15, 10,
                                    "キャラクターが移動しても画面をスクロールさせない「あそび」の範囲を設定します。",
                                    {"狭い", "：", "：", "：", "：", "広い"}, g_ScrollMargin);
      if (chosen >= 0 && chosen < kScrollOptions) g_ScrollMargin = chosen;
      break;
    }
    case kPageSpeed: {
      const int chosen =
          ChoosePage(x, y, 10, 5, "ゲーム速度", {"低速 (20FPS)", "標準 (30FPS)", "高速 (45FPS)"}, g_GameSpeed);
      if (chosen >= 0) {
        g_GameSpeed = chosen;
        ResetFPS();  // the new rate at once
      }
      break;
    }
    case kPageFps:
      ChooseFlag(x, y, 10, "FPS表示", g_ShowFps);
      break;
    case kPageScreen: {
      const int chosen =
          ChoosePage(x, y, 10, 5, "画面設定\n(Ctrl+Enter)", {"ウィンドウ", "フルスクリーン"}, IsFullScreen() ? 1 : 0);
      if (chosen >= 0) SetFullScreen(chosen == 1);
      break;
    }
    case kPageBlood:
      ChooseFlag(x, y, 15, "攻撃時に血しぶきの表現を行うかどうか設定します。", g_ShowBlood);
      break;
    case kPageKeyboard:
      RunKeyboardPage(x, y);
      break;
    case kPagePad:
      RunPadPage(x, y);
      break;
  }
}

}  // namespace

void RunOptionMenu(int x, int y) {
  NoteWorldCall("RunOptionMenu");
  CMessageWindow menu;
  menu.Init(x, y, 10, 10, kWindowTranslucent);
  menu.Open();
  for (;;) {
    menu.Clear();
    menu.PushString(CScenario::GetTermOptions(), Colour(), 0);
    PushOptions(menu, {"移動設定", "ゲーム速度", "FPS表示", "画面設定", "残虐な表現の抑制", "キーボード", "ゲームパッド"});
    const int chosen = menu.Select(g_OptionPage, kPageCount, nullptr, 0);
    if (chosen < 0 || chosen >= kPageCount) break;
    g_OptionPage = chosen;
    RunPage(chosen, x + 1, y + 1);
  }
  menu.Close();
}
