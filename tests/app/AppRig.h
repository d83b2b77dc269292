#pragma once
// The whole program under test: WinMain on scenario fixtures written by the
// project's own writer into a temporary folder, SDL's dummy drivers, the
// test clock, injected keys, a trace of what happens (script runs, the
// world's calls, presented frames, message boxes) and the exit hook.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KeyTimetable.h"
#include "app/ScriptBinding.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/MessageBox.h"
#include "game/saves/GlobalData.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

// What a fixture scenario holds besides its defaults.
struct FixtureMap {
  std::string file;          // "A.map"
  std::string mapFunction;   // the map file's second text
  int version = 201;
  bool otherKey = false;     // scrambled with a key that is not the map key
};

struct FixtureScenario {
  std::string folder;        // inside the test's folder; "" for the folder itself
  std::string title = "Flow";
  std::string caption = "フローテスト";
  std::string startMap = "A.map";
  std::string titleFunction = "Title";
  std::vector<FixtureMap> maps = {{"A.map", "MapA"}, {"B.map", "MapB"}};
  std::vector<int> groupIds = {1, 2};
  int version = 201;
  bool otherKey = false;
  // Folder names as created on disk.
  std::string dataName = "DATA", mapName = "MAP", soundName = "SOUND";
};

// A key going down or up in the program's main window, as the player's
// keyboard would send it; nothing without a main window.
void SendKeyToGame(SDL_Scancode code, bool down);
// Asks the program to close, as closing its window does.
void CloseGame();
// The same, for a run that does not reach its end.
void CloseRunawayGame();

// What the shutdown of a run leaves to the process's end (the rig's
// tear-down takes it after the last run): call before running or opening
// the program again.
void ClearAfterShutdown();

// A checksum of a picture's colours.
std::uint64_t PictureChecksumOf(const CDib& picture);
// The pixels whose colours differ; all of the larger one's when the sizes
// differ.
int DifferingPixels(const CDib& a, const CDib& b);
// A copy of the picture to keep (a presented frame is drawn over).
void KeepPicture(const CDib& picture, CDib& kept);

// Writes the scenario's Main.lx2, maps and folders; returns its folder with
// a trailing '/'.
std::string WriteFixture(const TempDir& dir, const FixtureScenario& scenario);

// Names of the files in a folder and below, relative, sorted.
std::vector<std::string> ListFiles(const std::string& folder);
// The names before a run with the files it added, sorted as ListFiles gives
// them.
std::vector<std::string> ListWithFiles(std::vector<std::string> before, const std::vector<std::string>& added);

// A key at a poll counted from a mark the test chooses.
struct TimedKey {
  int poll;
  SDL_Scancode code;
  bool down;
};

class AppTest : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs WinMain with the command line; the result, or -1000 - code when the
  // program ended through the exit hook with that code.
  int Run(const std::string& commandLine);
  // Test play of the scenario file at path.
  int RunTestPlay(const std::string& path) { return Run(std::string("DMXSP6PMS_KBFN ") + path); }

  // The keys the rig's feeder sends, by the poll of the program's input;
  // polls_ counts the polls of this run from 1.
  CKeyTimetable keys_;
  int polls_ = 0;
  // A key going down or up, or a tap, that many polls from now.
  void KeyAfter(int polls, SDL_Scancode code, bool down) { keys_.At(polls_ + polls, code, down); }
  void TapAfter(int polls, SDL_Scancode code) { keys_.Tap(polls_ + polls, code); }
  // Taps the keys one after another, three polls apart, the first that many
  // polls from now; gives the poll at which the last one goes down.
  int TapInTurn(int polls, const std::vector<SDL_Scancode>& codes);
  // The same, the first four polls from now.
  int TapSoon(const std::vector<SDL_Scancode>& codes) { return TapInTurn(4, codes); }
  // The built-in title, from the game's start (the start-up's "RunGame"
  // step): Z cuts its opening short; for a new game Up then moves from Load
  // to New Game and Z takes it, else its menu is left on Load.
  void PassTheBuiltInTitle(bool toNewGame = true);
  // Feeds the program its keys. At each poll eachPoll runs first (a test's
  // look at the play, which may set keys for this very poll); past
  // runawayPolls (when not 0) the program is asked to close instead.
  void FeedKeys(std::function<void()> eachPoll = {}, int runawayPolls = 0);
  // Feeds the keys at polls counted from the map function's first: the map
  // load drops the use events just before it, as every play step does after.
  void FeedKeysFromMapStart(std::vector<TimedKey> keys);
  // Each frame presented, once the rig has counted it.
  void OnPresent(std::function<void(const CDib&)> look);

  // The scenario's compiled scripts run in the program's own engine, in
  // place of the functions below, and its texts are drawn as boxes.
  void PlayCompiledScriptsWithBoxText();
  // Writes the demo into the test's folder with the settings its plays run
  // under (scroll margin 3, normal speed, no frame-rate display) and plays
  // its compiled scripts with box text and sound_ for the mixer. The
  // generator is seeded with seed as each map function starts, after the
  // reset and the map load have reseeded it from the clock, so that a play
  // does not depend on the test clock's reading; seed is read then, and a
  // test may change it between runs. Returns the folder with a trailing '/'.
  std::string WriteDemoToPlay(const std::uint32_t& seed);
  CFakeSoundBackend sound_;

  // Script functions by name: the title function and the map functions.
  std::map<std::string, std::function<void()>> functions_;
  std::map<std::string, int> runs_;
  // The trace: "reset", "title", "map:<name>", "SaveGlobalData",
  // "flips:<n>" (frames presented in a row), "box:<text>", "exit:<code>".
  std::vector<std::string> trace_;
  void Trace(const std::string& entry);
  // The trace's runs of presented frames ("flips:<n>"), in order; with
  // boxes, a "box" for each message box between them.
  std::vector<std::string> FlipRuns(bool withBoxes = false) const;
  std::function<void(const char*)> worldHook_;
  int flipRun_ = 0;
  int flips_ = 0;

  TempDir dir_;
  TempDir exeDir_;

 private:
  // Records each box with the rig's boxes and in the trace.
  class TracingSink : public IMessageBoxSink {
   public:
    explicit TracingSink(AppTest& test) : test_(test) {}
    void ShowError(const char* text) override;
    bool AskYesNo(const char* text) override;
    void WriteLine(const std::string& line) override;

   private:
    AppTest& test_;
  };
  TracingSink sink_{*this};
};
