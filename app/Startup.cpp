#include "app/Startup.h"

#include <unistd.h>

#include <cstring>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameFlow.h"
#include "app/ScriptBinding.h"
#include "app/Shutdown.h"
#include "app/StartupLogo.h"
#include "app/TitleScreen.h"
#include "foundation/graphics/PictureAhead.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/Clock.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/Exit.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/Paths.h"
#include "foundation/platform/ScenarioFiles.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameFonts.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowSkin.h"
#include "game/saves/Config.h"
#include "game/saves/SlotLoad.h"
#include "game/ui/ScreenHooks.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipSheets.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"

namespace {

std::string g_ExeDirForTests;
std::string g_StartFolderForTests;
std::function<void(const char*)> g_StepHook;

constexpr double kLogoHoldMs = 3000.0;

// A start-up that stopped has shown why; the process ends saying it failed.
[[noreturn]] void StopStartup() { ExitProgram(kStartupFailedExitCode); }

void Step(const char* name) {
  if (g_StepHook) g_StepHook(name);
}

std::string StartFolder() {
  if (!g_StartFolderForTests.empty()) return g_StartFolderForTests;
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return "/";
  std::string folder = buffer;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void CopyFolder(char* target, const std::string& folder) {
  std::strncpy(target, folder.c_str(), kFolderPathSize - 1);
  target[kFolderPathSize - 1] = '\0';
}

struct CGameSheet {
  CDib* sheet;
  const char* name;
};
const CGameSheet kGameSheets[] = {
    {&g_CompassSheet, "_Compass.bmp"}, {&g_ItemSheet, "_Item.bmp"}, {&g_FaceSheet, "_Face.bmp"}};

// A missing sheet is a 1 x 1 stand-in, unscrambled all the same.
void LoadSheet(CDib& sheet, const char* name) {
  LoadScenarioPicture(sheet, g_DataDir, name, g_Scenario->m_KeyTitle.GetText(), AheadUnscramble::kAlways);
  sheet.colorKey = static_cast<int>(CScenario::GetColorKey());
}

// The pictures the game's resources and the title read first: their files
// are read while the window shows its first picture, which mostly waits for
// the display, and they are unscrambled once the scenario is open and gives
// their key.
void ReadPicturesAhead(const CStartArgs& args) {
  std::vector<CPictureRequest> requests;
  // The largest first, beside the small ones on the other reader.
  AddTitlePictureAhead(requests, args.dataDir);
  for (const CGameSheet& sheet : kGameSheets) {
    requests.push_back(ScenarioPictureRequest(args.dataDir, sheet.name, AheadUnscramble::kAlways));
  }
  AddWindowSkinAhead(requests, args.dataDir);
  AddChipSheetsAhead(requests, ScenarioFolderOf(args.scenarioPath));
  StartPicturesAhead(std::move(requests));
}

// Opens the scenario; the pictures read ahead then get their key.
bool OpenScenarioStep(const char* path) {
  Step("OpenScenario");
  if (!OpenScenario(path)) return false;
  // Forgotten first, so that no reader begins to unscramble it.
  ForgetUnusedTitlePictureAhead();
  UnscramblePicturesAhead(g_Scenario->m_KeyTitle.GetText());
  return true;
}

bool CompileStep() {
  Step("InitScriptEngine");
  return InitScriptEngine();
}

void ShowScenarioCaption() {
  if (g_MainWindow) g_MainWindow->SetText(g_Scenario->m_Caption.GetText());
}

// Test play, which shows no logo, opens the scenario and compiles its
// scripts on another thread while the window's first picture is presented:
// the present mostly waits for the display, and the title comes that much
// sooner. Nothing else runs meanwhile: the game thread only presents. What
// the two steps had to show in boxes is shown once the picture is up, in
// the order it came, with the caption set between the steps as in normal
// play; a step that failed then stops the start-up as there.
void FlipWhileOpening(const char* path) {
  CHeldMessageBoxes openBoxes, compileBoxes;
  bool opened = false, compiled = false;
  std::exception_ptr failure;
  auto work = [&] {
    try {
      {
        CHoldMessageBoxes hold(openBoxes);
        opened = OpenScenarioStep(path);
      }
      if (!opened) return;
      CHoldMessageBoxes hold(compileBoxes);
      compiled = CompileStep();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  // The present neither ends the run nor touches what the steps build; were
  // it to throw all the same, the thread is joined before the exception
  // leaves here.
  std::jthread worker;
  try {
    worker = std::jthread(work);
  } catch (const std::system_error&) {
    // Without a thread the steps run after the picture.
  }
  FlipScreen();
  if (worker.joinable()) {
    worker.join();
  } else {
    work();
  }
  openBoxes.Show();
  if (!opened) {
    if (failure) std::rethrow_exception(failure);
    StopStartup();
  }
  ShowScenarioCaption();
  compileBoxes.Show();
  if (failure) std::rethrow_exception(failure);
  if (!compiled) StopStartup();
}

// The game font and the text font: 16 pixels, normal weight, fixed pitch of
// the modern family, in the scenario's face.
constexpr int kGameFontHeight = 16;
constexpr int kGameFontPitchAndFamily = 0x31;

IGlyphSource* MakeGameFont() {
  return MakeFont({kGameFontHeight, kFontWeightNormal, false, kGameFontPitchAndFamily,
                   g_Scenario ? g_Scenario->m_FontName.GetText() : nullptr});
}

}  // namespace

bool InitScriptEngine() { return ScriptBinding().initScriptEngine(); }

bool LoadGameResources() {
  for (const CGameSheet& sheet : kGameSheets) LoadSheet(*sheet.sheet, sheet.name);
  LoadWindowSkin();
  LoadSurfaceSheet();
  LoadObjectSheet();
  LoadCharacterSheet();
  PollInput();
  CreateLightCircles();
  PollInput();
  g_GameFont = MakeGameFont();
  SetFpsLookSource([] {
    return CFpsLook{g_GameFont, static_cast<int>(CScenario::GetColorTextShadow()),
                    static_cast<int>(CScenario::GetColorFps())};
  });
  g_CompassWindow.Init(0, 26, 4, 2, kWindowTranslucent);
  return true;
}

int WinMain(void* instance, void*, const char* commandLine, int) {
  SetShutdownEntry([] { Shutdown(); });
  // The world opens the status screen of a level-up through this hook.
  InstallScreenHooks();
  // Loading a save slot resets the game state, which only the game flow
  // above the save files knows how to do.
  SetGameResetEntry([] { ResetForNewGame(); });
  if (!RegisterMainWindowClass(instance)) StopStartup();
  if (!RegisterInputDialogClass(instance)) StopStartup();
  new CMainWindow(instance, commandLine);
  if (!g_MainWindow->IsOpen()) StopStartup();
  InitTimer();
  InitDisplay();
  CreateWorkScreens();
  if (!LoadMsimg32()) StopStartup();
  SetFrameRate(30);
  if (g_ExeDirForTests.empty()) {
    GetExeDirectory(g_ExeDir, sizeof g_ExeDir);
  } else {
    CopyFolder(g_ExeDir, g_ExeDirForTests);
  }

  CStartArgs args;
  if (!ParseCommandLine(commandLine, g_ExeDir, StartFolder(), args)) StopStartup();
  CopyFolder(g_DataDir, args.dataDir);
  if (!args.testPlay) {
    // The pointer is hidden over the window. Hiding it costs a millisecond
    // of the display's cursor lookups, so test play, which has no logo to
    // hide it over, leaves it with the joysticks until the title's first
    // picture.
    ShowCursor(false);
    // "Main.lx2" in whatever case the folder holds it.
    std::optional<std::string> found = ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, "Main.lx2");
    if (found) args.scenarioPath = *found;
  }
  SetSoundScenarioFolder(g_DataDir);

  Step("LoadConfig");
  LoadConfig();
  ReadPicturesAhead(args);
  if (args.testPlay) {
    FlipWhileOpening(args.scenarioPath.c_str());
  } else {
    FlipScreen();
    Step("PlayStartupLogo");
    PlayStartupLogo();
  }
  const double holdEnd = GetTimeMs() + kLogoHoldMs;
  if (!args.testPlay) {
    if (!OpenScenarioStep(args.scenarioPath.c_str())) StopStartup();
    ShowScenarioCaption();
    if (!CompileStep()) StopStartup();
  }
  Step("LoadGameResources");
  LoadGameResources();
  // Sound starts last, just before the game: nothing before it plays a
  // sound, and the mixer's library then loads on a thread of its own while
  // the logo holds and the title's first frames are made and shown; the
  // device opens at the first frame that finds it loaded. Test play, with
  // no hold, begins the loading once the title's first picture is shown:
  // begun here, it made that picture 5 ms later.
  Step("InitSound");
  InitSound(args.testPlay ? SoundOpen::kAfterNextFrame : SoundOpen::kWhenReady);
  InitBgm();

  if (!args.testPlay) {
    // The logo's last picture stays for at least three seconds after the
    // logo, loading included, then fades to black.
    SaveScreenTo(2);
    g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0);
    Step("Hold");
    while (GetTimeMs() < holdEnd) YieldProcessor();
    ScreenTransition(2, 10);
  }
  // Looking for the joysticks walks the system's device lists, a few
  // milliseconds that the title's first picture does not need: it is done
  // just after that picture, before the frame that reads the pad next.
  RunAfterNextFlip([testPlay = args.testPlay] {
    if (testPlay) ShowCursor(false);
    InitJoystick();
  });
  Step("RunGame");
  RunGame();
  return 0;
}

void SetExeDirectoryForTests(const std::string& folder) { g_ExeDirForTests = folder; }
void SetStartFolderForTests(const std::string& folder) { g_StartFolderForTests = folder; }
void SetStartupStepHook(std::function<void(const char*)> hook) { g_StepHook = std::move(hook); }
