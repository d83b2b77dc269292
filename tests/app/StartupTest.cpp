// Start-up: the command line, the folders, the failures that stop it, and
// what a successful start leaves in place.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "AppRig.h"
#include "app/CommandLine.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/PictureAhead.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/DataDir.h"
#include "game/kit/MessageWindow.h"
#include "game/world/NextMap.h"
#include "scenario/Scenario.h"

namespace {

constexpr const char* kBadCommandLine = "コマンドライン引数が不正です。";
// What Run gives for a start-up that ended the process with its failure code.
constexpr int kFailedStartStatus = -1000 - kStartupFailedExitCode;

struct CommandLineCase {
  std::string line;
  bool ok;
  bool testPlay;
  std::string path;     // with <T> for the starting folder, <E> for the program's
  std::string dataDir;
};

std::string Expand(std::string text, const std::string& start, const std::string& exe) {
  for (auto [mark, value] : {std::pair{std::string("<T>"), start}, std::pair{std::string("<E>"), exe}}) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, value);
  }
  return text;
}

class CommandLineTest : public HeadlessTest {};

TEST_F(CommandLineTest, TheMarkerDecidesBetweenNormalPlayAndTestPlay) {
  const std::string start = "/start/here/";
  const std::string exe = "/opt/game/";
  const CommandLineCase cases[] = {
      {"", true, false, "<E>Main.lx2", "<E>"},
      {"abc", true, false, "<E>Main.lx2", "<E>"},
      {"DMXSP6PMS_KBFN", true, false, "<E>Main.lx2", "<E>"},
      {"DMXSP6PMS_KBFN /t/My Game/Main.lx2", true, true, "/t/My Game/Main.lx2", "/t/My Game/"},
      {"DMXSP6PMS_KBFN:/t/Main.lx2", true, true, "/t/Main.lx2", "/t/"},
      {"DMXSP6PMS_KBFN Main.lx2", true, true, "<T>Main.lx2", "<T>"},
      {"DMXSP6PMS_KBFN sub/Main.lx2", true, true, "<T>sub/Main.lx2", "<T>sub/"},
      {"DMXSP6PMS_KBFN ", true, true, "", "<T>"},
      {"dmxsp6pms_kbfn /t/Main.lx2", false, false, "", ""},
      {"DMXSP6PMS_KBFM /t/Main.lx2", false, false, "", ""},
      {"DMXSP6PMS_KBFN /" + std::string(1023, 'a') + "/Main.lx2", false, false, "", ""},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    Boxes().Clear();
    CStartArgs args;
    ASSERT_EQ(ParseCommandLine(c.line.c_str(), exe, start, args), c.ok);
    if (!c.ok) {
      EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{kBadCommandLine});
      continue;
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_EQ(args.testPlay, c.testPlay);
    EXPECT_EQ(args.scenarioPath, Expand(c.path, start, exe));
    EXPECT_EQ(args.dataDir, Expand(c.dataDir, start, exe));
  }
}

TEST(JoinArgumentsTest, ArgumentsAreJoinedWithSingleSpaces) {
  const char* argv[] = {"lumox2run", "DMXSP6PMS_KBFN", "/a b/Main.lx2"};
  EXPECT_EQ(JoinArguments(3, const_cast<char**>(argv)), "DMXSP6PMS_KBFN /a b/Main.lx2");
  EXPECT_EQ(JoinArguments(1, const_cast<char**>(argv)), "");
}

class StartupTest : public AppTest {};

struct FailureCase {
  const char* name;
  std::function<void(FixtureScenario&)> change;
  bool scriptsFail;
  std::string message;  // <P> for the scenario path
};

TEST_F(StartupTest, FailuresShowTheirMessageExitNonZeroAndWriteNothing) {
  const FailureCase cases[] = {
      {"missing", [](FixtureScenario& s) { s.folder = "gone"; }, false, "\"<P>\"\nファイルを開けません。"},
      {"another key", [](FixtureScenario& s) { s.otherKey = true; }, false,
       "\"<P>\"\nLumox II RPG データファイルではありません。"},
      {"version 202", [](FixtureScenario& s) { s.version = 202; }, false,
       "新しいバージョン 2.02 のデータファイルです。\n公式サイトにて本体をアップデートしてください。"},
      {"scripts", nullptr, true, "\"Script.dat\": スクリプトを読み込めません。"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScenario scenario;
    scenario.folder = std::string("f") + c.name;
    if (c.change) c.change(scenario);
    std::string folder = WriteFixture(dir_, scenario);
    std::string path = folder + "Main.lx2";
    if (scenario.folder == "gone") {
      std::filesystem::remove(path);
    }
    if (c.scriptsFail) {
      CScriptBinding binding = ScriptBinding();
      binding.initScriptEngine = [] {
        ErrorBox("\"Script.dat\": スクリプトを読み込めません。");
        return false;
      };
      SetScriptBinding(binding);
    }
    std::vector<std::string> before = ListFiles(dir_.Path().string());
    bool shutdownRan = false;
    worldHook_ = [&](const char* name) { shutdownRan |= std::string(name) == "ClearParticles"; };
    EXPECT_EQ(RunTestPlay(path), kFailedStartStatus);
    std::string expected = c.message;
    if (auto at = expected.find("<P>"); at != std::string::npos) expected.replace(at, 3, path);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{expected});
    EXPECT_EQ(ListFiles(dir_.Path().string()), before);
    EXPECT_TRUE(ListFiles(exeDir_.Path().string()).empty());
    EXPECT_FALSE(shutdownRan);
    EXPECT_EQ(trace_.back(), "exit:1");
    TearDown();
    SetUp();
  }
}

// Notes the window's caption as each box opens, and passes the box on to
// the boxes the rig records.
class CCaptionAtBox : public IMessageBoxSink {
 public:
  explicit CCaptionAtBox(RecordedMessageBoxes& boxes) : boxes_(boxes) {}
  void ShowError(const char* text) override {
    captions.push_back(g_MainWindow ? g_MainWindow->GetWindowText() : "");
    boxes_.ShowError(text);
  }
  bool AskYesNo(const char* text) override { return boxes_.AskYesNo(text); }
  void WriteLine(const std::string& line) override { boxes_.WriteLine(line); }

  std::vector<std::string> captions;

 private:
  RecordedMessageBoxes& boxes_;
};

// Test play opens the scenario and compiles its scripts while the window's
// first picture is presented. The boxes of both steps wait until that
// picture is up, then come in their order, the caption set between them.
TEST_F(StartupTest, TestPlayShowsTheOpeningsBoxesAfterTheFirstPictureWithTheCaptionBetween) {
  FixtureScenario scenario;
  scenario.version = 200;
  std::string folder = WriteFixture(dir_, scenario);
  std::promise<void> compileBoxShown;
  CScriptBinding binding = ScriptBinding();
  binding.initScriptEngine = [&] {
    ErrorBox("\"Script.dat\": スクリプトを読み込めません。");
    compileBoxShown.set_value();
    return false;
  };
  SetScriptBinding(binding);
  // The first present waits until both steps have shown their boxes, which
  // must not have opened yet.
  int presents = 0;
  std::size_t boxesDuringPresent = 99;
  SetPresentHook([&](const CDib&) {
    if (++presents > 1) return;
    std::future<void> shown = compileBoxShown.get_future();
    ASSERT_EQ(shown.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    boxesDuringPresent = Boxes().Boxes().size();
  });
  CCaptionAtBox sink(Boxes());
  SetMessageBoxSink(&sink);
  const int status = RunTestPlay(folder + "Main.lx2");
  SetMessageBoxSink(&Boxes());
  EXPECT_EQ(status, kFailedStartStatus);
  EXPECT_EQ(presents, 1);
  EXPECT_EQ(boxesDuringPresent, 0u);
  EXPECT_EQ(Boxes().Texts(),
            (std::vector<std::string>{"古いバージョン 2.00 のデータファイルです。\n保存すると自動的にアップデートされます。",
                                      "\"Script.dat\": スクリプトを読み込めません。"}));
  ASSERT_EQ(sink.captions.size(), 2u);
  EXPECT_NE(sink.captions[0], "フローテスト");
  EXPECT_EQ(sink.captions[1], "フローテスト");
  EXPECT_EQ(trace_.back(), "exit:1");
}

TEST_F(StartupTest, AnEmptyTestPlayPathCannotBeOpened) {
  EXPECT_EQ(Run("DMXSP6PMS_KBFN "), kFailedStartStatus);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"\"\"\nファイルを開けません。"});
  EXPECT_TRUE(ListFiles(dir_.Path().string()).empty());
}

TEST_F(StartupTest, ARefusedCommandLineStopsBeforeAnyFile) {
  EXPECT_EQ(Run("dmxsp6pms_kbfn " + dir_.File("Main.lx2")), kFailedStartStatus);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{kBadCommandLine});
  EXPECT_TRUE(ListFiles(dir_.Path().string()).empty());
  EXPECT_TRUE(ListFiles(exeDir_.Path().string()).empty());
}

TEST_F(StartupTest, ASuccessfulStartSetsTheCaptionTheTitlePathAndCompassWindow) {
  FixtureScenario scenario;
  scenario.folder = "My Game";
  std::string folder = WriteFixture(dir_, scenario);
  functions_["Title"] = [&] {
    // Every picture read ahead was asked for under the name it was read by.
    EXPECT_EQ(PicturesAheadLeft(), 0u);
    EXPECT_EQ(g_MainWindow->GetWindowText(), "フローテスト");
    EXPECT_STREQ(g_Scenario->m_KeyTitle.GetText(), "Flow");
    EXPECT_EQ(std::string(g_Scenario->m_FilePath.GetText()), folder + "Main.lx2");
    EXPECT_EQ(std::string(g_DataDir), folder);
    EXPECT_EQ(g_CompassWindow.GetX(), 0);
    EXPECT_EQ(g_CompassWindow.GetY(), 26);
    EXPECT_EQ(g_CompassWindow.GetWidth(), 4);
    EXPECT_EQ(g_CompassWindow.GetHeight(), 2);
    EXPECT_EQ(g_CompassWindow.GetStyle(), 1);
    EXPECT_EQ(g_ScriptWindow.GetX(), 9);
    EXPECT_EQ(g_ScriptWindow.GetY(), 23);
    EXPECT_EQ(g_ScriptWindow.GetStyle(), 3);
    EXPECT_STREQ(g_NextMapName.GetText(), "A.map");
  };
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(ListFiles(folder), (std::vector<std::string>{"Config.dat", "MAP/A.map", "MAP/B.map", "Main.lx2"}));
  EXPECT_EQ(std::filesystem::file_size(folder + "Config.dat"), 308u);
  EXPECT_TRUE(ListFiles(exeDir_.Path().string()).empty());
}

// In test play the joysticks are looked for, and the pointer hidden, just
// after the title's first picture, which does not wait for them; the
// title's next frame reads the pad, a button held through the launch as
// held.
TEST_F(StartupTest, TestPlayFindsThePadAndHidesThePointerJustAfterTheTitlesFirstPicture) {
  // Without background events a window without focus drops the pad's changes.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, 0, 1);
  constexpr int kFirstButton = 2 * kPadAxisCount;
  std::vector<int> held;
  std::vector<bool> pointer;
  functions_["Title"] = [&] {
    PollInput();
    held.push_back(GetPadInput(kFirstButton));
    pointer.push_back(IsCursorShown());
    FlipScreen();
    PollInput();
    held.push_back(GetPadInput(kFirstButton));
    pointer.push_back(IsCursorShown());
  };
  const int status = RunTestPlay(WriteFixture(dir_, FixtureScenario{}) + "Main.lx2");
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  InitJoystick();  // closes the pad the program opened
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
  EXPECT_EQ(status, -1000);
  // Down before the pad was found: held, not a new press.
  EXPECT_EQ(held, (std::vector<int>{0, 3}));
  EXPECT_EQ(pointer, (std::vector<bool>{true, false}));
}

TEST_F(StartupTest, FoldersAndTheSettingsFileAreFoundWithoutRegardToCase) {
  FixtureScenario scenario;
  scenario.folder = "";
  scenario.dataName = "data";
  scenario.mapName = "Map";
  scenario.soundName = "sound";
  std::string folder = WriteFixture(dir_, scenario);
  std::filesystem::rename(folder + "Main.lx2", folder + "MAIN.LX2");
  // Normal play: the program's folder is the scenario folder.
  SetExeDirectoryForTests(folder);
  std::vector<unsigned char> config(20, 0);
  config[0] = 201;
  config[4] = 5;  // the scroll margin, kept through the rewrite
  dir_.WriteBytes("CONFIG.DAT", config);
  functions_["Title"] = [] {
    EXPECT_EQ(PicturesAheadLeft(), 0u);
    throw CNewHandler{};
  };
  functions_["MapA"] = [] { CloseMainWindow(); };
  // Skip the logo and the hold: they have tests of their own.
  SetStartupStepHook([this](const char* step) {
    if (std::string(step) == "Hold") Clock().Advance(5000);
  });
  EXPECT_EQ(Run(""), -1000);
  EXPECT_TRUE(Boxes().Boxes().empty()) << Boxes().Texts().front();
  EXPECT_EQ(ListFiles(folder), (std::vector<std::string>{"CONFIG.DAT", "MAIN.LX2", "Map/A.map", "Map/B.map"}));
  std::vector<unsigned char> written = dir_.ReadBytes("CONFIG.DAT");
  ASSERT_EQ(written.size(), 308u);
  EXPECT_EQ(written[4], 5);
  EXPECT_EQ(written[20], 37);  // the keys the short file lacked have their defaults
}

TEST_F(StartupTest, NormalPlayHoldsTheLogoThreeSecondsUnlessLoadingTookLonger) {
  FixtureScenario scenario;
  std::string folder = WriteFixture(dir_, scenario);
  SetExeDirectoryForTests(folder);
  // The pointer is hidden before the logo and stays so.
  bool pointerAtTitle = true;
  functions_["Title"] = [&] { pointerAtTitle = IsCursorShown(); };
  for (double loading : {100.0, 5000.0}) {
    SCOPED_TRACE(loading);
    pointerAtTitle = true;
    double holdBase = 0, runAt = 0, openAt = 0;
    SetStartupStepHook([&](const char* step) {
      std::string name = step;
      if (name == "OpenScenario") openAt = Clock().Now();
      if (name == "LoadGameResources") Clock().Advance(loading);
      if (name == "Hold") holdBase = Clock().Now();
      if (name == "RunGame") runAt = Clock().Now();
    });
    int flipsBefore = 0;
    bool pointerAtFirstPicture = true;
    SetPresentHook([&](const CDib&) {
      if (++flipsBefore == 1) pointerAtFirstPicture = IsCursorShown();
    });
    EXPECT_EQ(Run(""), -1000);
    EXPECT_FALSE(pointerAtFirstPicture);
    EXPECT_FALSE(pointerAtTitle);
    // The first flip, the logo's 83 frames and the 10-frame transition.
    EXPECT_EQ(flipsBefore, 1 + 83 + 10);
    const double holdEnd = openAt + 3000;
    const double transitionStart = std::max(holdEnd, holdBase);
    EXPECT_NEAR(runAt - transitionStart, 10 * 1000.0 / 30, 40.0);
    TearDown();
    SetUp();
    SetExeDirectoryForTests(folder);
    functions_["Title"] = [&] { pointerAtTitle = IsCursorShown(); };
  }
}

TEST_F(StartupTest, TestPlayWritesSettingsInTheScenarioFolderAndAppliesFullScreen) {
  FixtureScenario scenario;
  scenario.folder = "game";
  std::string folder = WriteFixture(dir_, scenario);
  std::vector<unsigned char> config(308, 0);
  config[0] = 201;
  config[16] = 1;  // full screen
  dir_.WriteBytes("game/Config.dat", config);
  bool fullBeforeTitle = false;
  functions_["Title"] = [&] { fullBeforeTitle = IsFullScreen(); };
  int logoSteps = 0;
  SetStartupStepHook([&](const char* step) { logoSteps += std::string(step) == "PlayStartupLogo"; });
  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(fullBeforeTitle);
  EXPECT_EQ(logoSteps, 0);
  EXPECT_TRUE(ListFiles(exeDir_.Path().string()).empty());
  // Shutdown left full screen and wrote the state it left.
  EXPECT_EQ(dir_.ReadBytes("game/Config.dat")[16], 1);
}

}  // namespace
