#include "builtins/GameOverScreen.h"

#include "builtins/ScenarioLink.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ScenarioFiles.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kOkButton = 6;
constexpr int kCancelButton = 7;
constexpr int kPressed = 2;

// Set while the scenario's game-over function runs: a GameOver from inside
// it (or from a play step it animates with) goes straight to the built-in
// screen instead of starting the function again and again.
bool g_InGameOverFunction = false;

class CGameOverFunctionScope {
 public:
  CGameOverFunctionScope() { g_InGameOverFunction = true; }
  ~CGameOverFunctionScope() { g_InGameOverFunction = false; }
  CGameOverFunctionScope(const CGameOverFunctionScope&) = delete;
  CGameOverFunctionScope& operator=(const CGameOverFunctionScope&) = delete;
};

// The picture from DATA, unscrambled with the title; empty (so the black
// screen stays) when it cannot be read.
void LoadGameOverPicture(CDib& picture) {
  const std::string dir = builtins::ScenarioDir();
  const auto path = dir.empty() ? std::nullopt : ResolveScenarioFile(dir, ScenarioFolder::Data, "_GameOver.bmp");
  if (!path || !picture.LoadFile(path->c_str())) return;
  picture.Unscramble(builtins::ScenarioKeyTitle());
}

}  // namespace

void ShowBuiltinGameOverScreen() {
  FadeOutScreen(15);
  StopBgm();
  SaveScreenTo(2);
  CDib picture(0, 0);
  LoadGameOverPicture(picture);
  WaitFromLastFrame(1000);
  PlayGameOverMusic();
  if (g_Screen != nullptr) picture.PlainStamp(g_Screen, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
  ScreenTransition(2, 15);
  for (;;) {
    PeekAllMessage();
    if (GetButtonInput(kOkButton) == kPressed || GetButtonInput(kCancelButton) == kPressed) break;
    SyncFrame();
  }
  PlayConfirmSound();
  throw CInitHandler();
}

void RunGameOver() {
  SetFrameRate(30);
  const char* name = builtins::GameOverFunctionName();
  if (name[0] != '\0' && !g_InGameOverFunction) {
    CGameOverFunctionScope scope;
    if (builtins::RunScenarioFunction(name)) return;
  }
  ShowBuiltinGameOverScreen();
}
