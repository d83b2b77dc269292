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

#include "app/ScriptBinding.h"
#include "foundation/graphics/Dib.h"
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
// Asks the program to close, for a run that does not reach its end.
void CloseRunawayGame();

// A checksum of a picture's colours.
std::uint64_t PictureChecksumOf(const CDib& picture);

// Writes the scenario's Main.lx2, maps and folders; returns its folder with
// a trailing '/'.
std::string WriteFixture(const TempDir& dir, const FixtureScenario& scenario);

// Names of the files in a folder and below, relative, sorted.
std::vector<std::string> ListFiles(const std::string& folder);

class AppTest : public HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs WinMain with the command line; the result, or -1000 - code when the
  // program ended through the exit hook with that code.
  int Run(const std::string& commandLine);
  // Test play of the scenario file at path.
  int RunTestPlay(const std::string& path) { return Run(std::string("DMXSP6PMS_KBFN ") + path); }

  // Script functions by name: the title function and the map functions.
  std::map<std::string, std::function<void()>> functions_;
  std::map<std::string, int> runs_;
  // The trace: "reset", "title", "map:<name>", "SaveGlobalData",
  // "flips:<n>" (frames presented in a row), "box:<text>", "exit:<code>".
  std::vector<std::string> trace_;
  void Trace(const std::string& entry);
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
