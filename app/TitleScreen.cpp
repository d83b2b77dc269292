#include "app/TitleScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptBinding.h"
#include "app/Shutdown.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/core/Format.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureAhead.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ScenarioFiles.h"
#include "game/kit/DataDir.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/OptionMenu.h"
#include "game/ui/SaveMenus.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kTitleRate = 30;
constexpr int kBandHeight = 128;

enum TitleEntry { kEntryNewGame, kEntryLoad, kEntryInfo, kEntryOptions, kEntryQuit };

const char* const kFirstOpeningPicture = "_Opening1.bmp";
const char* const kSecondOpeningPicture = "_Opening2.bmp";

const char* TitleKey() { return g_Scenario ? g_Scenario->m_KeyTitle.GetText() : ""; }

// A scenario with a title function of its own never shows the built-in title.
bool HasOwnTitle() { return g_Scenario && g_Scenario->m_TitleFunction.GetLength() > 0; }

// A picture that is missing or not exactly screen-sized is black. Reads
// nothing but the files of the folder, so it may run on another thread.
bool ReadOpeningPicture(CDib& picture, const std::string& dataDir, const char* name) {
  std::optional<std::string> path = ResolveScenarioFile(dataDir, ScenarioFolder::Data, name);
  const bool read = path && picture.LoadFile(path->c_str()) && picture.HasSize(kScreenWidth, kScreenHeight);
  if (!read) picture.Create(kScreenWidth, kScreenHeight);
  picture.colorKey = -1;
  return read;
}

void LoadOpeningPicture(CDib& picture, const char* name) {
  if (TakePictureAhead(PictureAheadName(g_DataDir, name), TitleKey(), picture)) return;
  ReadOpeningPicture(picture, g_DataDir, name);
  picture.Unscramble(TitleKey());
}

// Pumps the messages; true when confirm or cancel was pressed in this frame.
bool PumpAndCheckPress() {
  PeekAllMessage();
  return GetButtonInput(6) == 2 || GetButtonInput(7) == 2;
}

void EndFrame() {
  SyncFrame();
  FlipScreen();
}

void CopyWhole(const CDib& picture, CDib& screen) {
  picture.PlainStamp(&screen, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
}

// The two opening pictures. The second is first shown after the first one's
// reveal and flash, some seventy frames in, or in the menu when a press cuts
// the animation short; it is loaded then, so that the title's first frames do
// not wait for it. Nothing draws from the generator between the two loads,
// so the generator is left as before for the shimmer.
class COpeningPictures {
 public:
  COpeningPictures() { LoadOpeningPicture(first_, kFirstOpeningPicture); }
  CDib& First() { return first_; }
  CDib& Second() {
    if (!secondLoaded_) LoadOpeningPicture(second_, kSecondOpeningPicture);
    secondLoaded_ = true;
    return second_;
  }

 private:
  CDib first_;
  CDib second_;
  bool secondLoaded_ = false;
};

// The animation; false when a press cut it short.
bool PlayAnimation(COpeningPictures& pictures) {
  CDib& screen = *g_Screen;
  CDib& picture1 = pictures.First();
  for (int y = -kBandHeight; y <= kScreenHeight - 8; y += 8) {
    if (PumpAndCheckPress()) return false;
    DrawTitleReveal(screen, picture1, y);
    EndFrame();
  }
  for (int k = 1; k <= 15; ++k) {
    if (PumpAndCheckPress()) return false;
    CopyWhole(picture1, screen);
    screen.EffectLightness(256 * k / 15);
    EndFrame();
  }
  CDib& picture2 = pictures.Second();
  for (int k = 14; k >= 0; --k) {
    if (PumpAndCheckPress()) return false;
    CopyWhole(picture2, screen);
    screen.EffectLightness(256 * k / 15);
    EndFrame();
  }
  // Picture 1 becomes a pale copy of picture 2.
  CopyWhole(picture2, picture1);
  picture1.EffectLightness(128);
  for (int y = -kScreenHeight;;) {
    if (PumpAndCheckPress()) return false;
    DrawTitleShimmer(screen, picture2, picture1, y);
    y = y < kScreenHeight ? y + 4 : -kScreenHeight;
    EndFrame();
  }
}

void ShowInformation() {
  CMessageWindow info;
  info.Init(1, 1, 20, 10, kWindowTranslucent);
  info.Open();
  const std::uint32_t colour = CScenario::GetTextColor();
  info.PushString(FormatText("%s\n", g_Scenario->m_Caption.GetText()), colour, 1);
  info.PushString(FormatText("%s\n", g_Scenario->m_Info1.GetText()), colour, 1);
  info.PushString(FormatText("%s\n", g_Scenario->m_Info2.GetText()), colour, 1);
  info.Message(true);
  info.Close();
}

// The windows of the entries open at (1, 1), across the menu. The menu is
// put away while one is open and comes back after it, so that a window
// whose frame does not hide what lies under it (a scenario without a skin
// picture) never shows its text over the menu's.
template <class Entry>
void WithMenuPutAway(CMessageWindow& menu, Entry entry) {
  menu.Close();
  entry();
  menu.Open();
}

[[noreturn]] void RunMenu(CDib& picture2) {
  PlayConfirmSound();
  CopyWhole(picture2, *g_Screen);
  ResetFPS();
  CMessageWindow menu;
  menu.Init(0, 0, 10, 6, kWindowTranslucent);
  menu.Open();
  const std::uint32_t colour = CScenario::GetTextColor();
  const char* options[] = {CScenario::GetTermNewGame(), CScenario::GetTermLoadGame(),
                           CScenario::GetTermScenarioInfo(), CScenario::GetTermOptions(), CScenario::GetTermQuit()};
  int selection = kEntryLoad;
  for (;;) {
    menu.Clear();
    menu.PushString(CScenario::GetTermSystem(), colour, 0);
    for (const char* option : options) {
      menu.PushOption(0);
      menu.PushString(option, colour, 0);
    }
    selection = menu.Select(selection, -1, nullptr, 0);
    switch (selection) {
      case kEntryNewGame:
        throw CNewHandler{};
      case kEntryLoad:
        WithMenuPutAway(menu, [] { RunLoadMenu(1, 1); });
        break;
      case kEntryInfo:
        WithMenuPutAway(menu, ShowInformation);
        break;
      case kEntryOptions:
        WithMenuPutAway(menu, [] { RunOptionMenu(1, 1); });
        break;
      case kEntryQuit:
        FadeOutScreen(15);
        StopBgm();
        CloseMainWindow();
        break;
    }
  }
}

}  // namespace

void DrawTitleReveal(CDib& screen, const CDib& picture, int y) {
  if (y > 0) picture.PlainStamp(&screen, 0, y - 8, 0, y - 8, kScreenWidth, 8);
  for (int r = std::max(y, 0); r <= y + kBandHeight - 1 && r < kScreenHeight; ++r) {
    screen.FillRect(0, r, kScreenWidth, 1, 0);
    picture.AlphaStamp(&screen, 0, r, 0, r, kScreenWidth, 1, (y - r + kBandHeight) * 256 / kBandHeight);
  }
}

void DrawTitleShimmer(CDib& screen, const CDib& picture, const CDib& pale, int y) {
  CopyWhole(picture, screen);
  for (int r = std::max(y, 0); r < y + 240 && r < kScreenHeight; r += 2) {
    // Two draws in this order: a spread of -10..10 weighted toward 0.
    const int spread = RandIntRange(-10, 10);
    const int d = spread * RandInt(11) / 10;
    if (d < 0) {
      pale.PlainStamp(&screen, 0, r, -d, r, kScreenWidth + d, 1);
      pale.PlainStamp(&screen, kScreenWidth + d, r, 0, r, -d, 1);
    } else {
      pale.PlainStamp(&screen, d, r, 0, r, kScreenWidth - d, 1);
      if (d > 0) pale.PlainStamp(&screen, 0, r, kScreenWidth - d, r, d, 1);
    }
  }
}

void AddTitlePictureAhead(std::vector<CPictureRequest>& requests, const std::string& dataDir) {
  requests.push_back({PictureAheadName(dataDir, kFirstOpeningPicture), AheadUnscramble::kAlways,
                      [dataDir](CDib& picture) { return ReadOpeningPicture(picture, dataDir, kFirstOpeningPicture); }});
}

void ForgetUnusedTitlePictureAhead() {
  if (HasOwnTitle()) {
    ForgetPictureAhead(PictureAheadName(g_DataDir, kFirstOpeningPicture));
  }
}

void TitleScreen() {
  SetFrameRate(kTitleRate);
  if (HasOwnTitle()) {
    ScriptBinding().runFunction(g_Scenario->m_TitleFunction.GetText());
    return;
  }
  COpeningPictures pictures;
  g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0);
  PlayTitleMusic();
  PlayAnimation(pictures);
  RunMenu(pictures.Second());
}
