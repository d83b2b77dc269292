// The game-flow loop through the whole program in test play: a scenario with
// maps "A" and "B" whose title and map functions stand for scripts.

#include <gtest/gtest.h>

#include "AppRig.h"
#include "app/Shutdown.h"
#include "foundation/core/FlowExceptions.h"
#include "game/saves/GlobalData.h"
#include "game/world/NextMap.h"
#include "scenario/Map.h"

namespace {

using TraceList = std::vector<std::string>;

// One run of the whole program. A null body leaves that function unregistered, a null scenario
// keeps the fixture's defaults, and expected is the complete trace in order, so an extra step
// fails the case as a missing one does.
struct FlowCase {
  const char* name;
  // Sets up the scenario and the functions; the functions get a counter of
  // their own runs (1 for the first).
  std::function<void(FixtureScenario&)> scenario;
  std::function<void(int)> title;
  std::function<void(int)> mapA;
  std::function<void(int)> mapB;
  TraceList expected;
};

// Ends the program as the built-in ForceShutDown does.
void Quit() { CloseMainWindow(); }

// A run of 15 presented pictures is a single trace entry.
const std::string kFade = "flips:15";

class GameFlowTest : public AppTest {};

TEST_F(GameFlowTest, FlowExceptionsMoveBetweenTitleNewGameMapsAndBack) {
  const FlowCase cases[] = {
      {"the title's NewGame fades and runs the start map, without saving", nullptr,
       [](int) { throw CNewHandler{}; }, [](int) { Quit(); }, nullptr,
       {"reset", "Title", kFade, "map:MapA", "SaveGlobalData", "exit:0"}},
      {"SetMap then ExitMapFunc runs the next map at once", nullptr, [](int) { throw CNewHandler{}; },
       [](int) {
         // The next map must be set before the throw, since nothing after the throw runs.
         SetMap("B.map");
         throw CExitHandler{};
       },
       [](int) { Quit(); }, {"reset", "Title", kFade, "map:MapA", "map:MapB", "SaveGlobalData", "exit:0"}},
      {"a map function that returns runs again", nullptr, [](int) { throw CNewHandler{}; },
       [](int run) {
         // Run 1 returns normally and MapA is entered again with no reset or fade between; run 2
         // ends the program.
         if (run == 2) Quit();
       },
       nullptr, {"reset", "Title", kFade, "map:MapA", "map:MapA", "SaveGlobalData", "exit:0"}},
      {"BackToTitle in play saves, fades, resets and shows the title", nullptr,
       [](int run) {
         if (run == 1) throw CNewHandler{};
         Quit();
       },
       [](int) { throw CInitHandler{}; }, nullptr,
       {"reset", "Title", kFade, "map:MapA", "SaveGlobalData", kFade, "reset", "Title", "SaveGlobalData", "exit:0"}},
      {"NewGame in play saves, resets, fades and starts again", nullptr, [](int) { throw CNewHandler{}; },
       [](int run) {
         // Unlike BackToTitle, the reset here comes before the fade and Title is not run again.
         if (run == 1) throw CNewHandler{};
         Quit();
       },
       nullptr,
       {"reset", "Title", kFade, "map:MapA", "SaveGlobalData", "reset", kFade, "map:MapA", "SaveGlobalData",
        "exit:0"}},
      {"leaving the title by BackToTitle or ExitMapFunc restarts at once", nullptr,
       [](int run) {
         // Runs 1 and 2 leave by different exceptions and run 3 quits, which gives three reset and
         // Title pairs with a single save at the end.
         if (run == 1) throw CInitHandler{};
         if (run == 2) throw CExitHandler{};
         Quit();
       },
       nullptr, nullptr, {"reset", "Title", "reset", "Title", "reset", "Title", "SaveGlobalData", "exit:0"}},
      {"an empty start map returns to the title without a message",
       [](FixtureScenario& s) { s.startMap = ""; },
       [](int run) {
         if (run == 1) throw CNewHandler{};
         Quit();
       },
       nullptr, nullptr,
       {"reset", "Title", kFade, "SaveGlobalData", kFade, "reset", "Title", "SaveGlobalData", "exit:0"}},
      {"a title function that returns ends the program", nullptr, [](int) {}, nullptr, nullptr,
       {"reset", "Title", "SaveGlobalData", "exit:0"}},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace_.clear();
    runs_.clear();
    FixtureScenario scenario;
    // The offset from the start of the array is the case's index, so each case writes to its own
    // folder: "0", "1" and so on.
    scenario.folder = std::to_string(&c - cases);
    if (c.scenario) c.scenario(scenario);
    std::string folder = WriteFixture(dir_, scenario);
    // Without this, a case with a null body would still find the function of an earlier case.
    functions_.clear();
    auto counted = [this](const char* name, std::function<void(int)> body) {
      // The body is captured by value because the stored function outlives this call. It only
      // reads the counter, which must already be raised when it runs for the first run to see 1.
      if (body) functions_[name] = [this, name, body] { body(runs_[name]); };
    };
    counted("Title", c.title);
    counted("MapA", c.mapA);
    counted("MapB", c.mapB);
    EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
    // The first picture shown at start-up is not part of the flow.
    if (!trace_.empty() && trace_.front() == "flips:1") trace_.erase(trace_.begin());
    EXPECT_EQ(trace_, c.expected);
    // Each case gets a fresh fixture. The framework tears down once more after the test body,
    // which pairs with the last SetUp here.
    TearDown();
    SetUp();
  }
}

// next is the name handed to SetMap, and map is the file written for it; an empty file name writes
// none.
struct MapFailure {
  const char* next;
  FixtureMap map;
  std::string message;
};

TEST_F(GameFlowTest, AMapThatDoesNotLoadOrRunShowsItsMessageAndLeadsToTheTitle) {
  const MapFailure cases[] = {
      {"Missing.map", {}, "\"Missing.map\"\nファイルを開けません。"},
      {"Bad.map", {"Bad.map", "MapB", 201, true}, "\"Bad.map\"\nLumox II マップファイルではありません。"},
      {"New.map", {"New.map", "MapB", 202},
       "新しいバージョン 2.02 のデータファイルです。\n公式サイトにて本体をアップデートしてください。"},
      {"../Outside.map", {}, "\"../Outside.map\"\nファイルを開けません。"},
      {"X.map", {"X.map", "X"}, "マップ関数 'X' が見つかりません。"},
  };
  for (const MapFailure& c : cases) {
    SCOPED_TRACE(c.next);
    trace_.clear();
    runs_.clear();
    FixtureScenario scenario;
    scenario.folder = "game" + std::to_string(&c - cases);
    if (c.map.file[0]) scenario.maps.push_back(c.map);
    // A map that exists beside the scenario folder, reachable only by "..".
    scenario.maps.push_back({"Outside.map", "MapB"});
    std::string folder = WriteFixture(dir_, scenario);
    // Seen from the MAP folder, "../Outside.map" now names a real file, so the expected message
    // comes from refusing the path and not from a missing file.
    std::filesystem::copy_file(folder + "MAP/Outside.map", dir_.File(scenario.folder + "/Outside.map"));
    // Null until MapA runs, so the reset before the first title is not checked.
    CMap* mapA = nullptr;
    functions_.clear();
    functions_["Title"] = [this] {
      if (runs_["Title"] == 1) throw CNewHandler{};
      Quit();
    };
    functions_["MapA"] = [&] {
      mapA = g_Map;
      SetMap(c.next);
      throw CExitHandler{};
    };
    // Bad.map, New.map and Outside.map all name MapB as their function, so running it would mean
    // that a map which must be refused was accepted.
    functions_["MapB"] = [] { ADD_FAILURE() << "ran"; };
    // The failed load leaves the previous map in place until the reset.
    worldHook_ = [&](const char* name) {
      // X.map is left out because it fails on its missing function, not on the load. Clearing mapA
      // afterwards limits the check to one reset per run.
      if (std::string(name) == "ClearMapCharas" && mapA && std::string(c.next) != "X.map") {
        EXPECT_EQ(g_Map == mapA || std::string(c.next) == "New.map", true);
        mapA = nullptr;
      }
    };
    EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
    if (!trace_.empty() && trace_.front() == "flips:1") trace_.erase(trace_.begin());
    TraceList expected = {"reset", "Title", kFade, "map:MapA", "box:" + c.message, "SaveGlobalData", kFade,
                      "reset", "Title", "SaveGlobalData", "exit:0"};
    EXPECT_EQ(trace_, expected);
    // The hook refers to locals of this iteration, so it must go before they do.
    worldHook_ = nullptr;
    TearDown();
    SetUp();
  }
}

}  // namespace
