// The whole player in play: the cancel button opens the camp menu of the
// controlled hero, whose system menu leaves the game in three ways. A load
// throws through the menus and the play step to the game-flow loop, which
// runs the saved map again with the saved hero; back to the title runs the
// title function again; quit ends the program through the one shutdown,
// which writes the settings file. Nothing on the way out is touched after
// it went (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AppRig.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/saves/Config.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/ui/CampMenu.h"
#include "game/ui/SystemMenu.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/HeroRecords.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Each run of the title or of the map after a load says so in a box; a
// play loop that never reaches the menu ends by itself.
constexpr const char* kScript = R"(
globalsave int titles;

void Title() {
  titles++;
  if (titles == 1) { NewGame(); }
  SysDialog(FormInt("title %d", titles));
  ForceShutDown();
}

mapfunc MapMain() {
  void* c; int i;
  c = GetRegistChara(1);
  if (c) {
    SysDialog(FormInt("loaded %d", GetCurrentChara() == c));
    ForceShutDown();
  }
  c = CreateChara(1, 1);
  RegisterChara(1, c);
  PutChara(c, 2, 2, -1, 0);
  SetCurrentChara(c);
  for (i = 0; i < 200; i++) {
    PeekAllMessage();
    NormalProcess(1);
  }
  SysDialog("no menu");
  ForceShutDown();
}
)";

std::string WriteCampScenario(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "Camp";
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  ScenarioHeader header = ScenarioHeader::Blank();
  header.title = "Camp";
  header.caption = "Camp";
  header.startMap = "Start.map";
  header.titleFunction = "Title";
  header.saveSlots = 3;
  ScenarioTables tables;
  AddHeroRecords(tables);
  auto* surface = new CSurfaceData();
  surface->SetId(1);
  surface->SetName("grass");
  surface->m_MinThickness = 1;
  surface->m_MaxThickness = 1;
  surface->m_ChipsPerVariant = 1;
  surface->m_ChipX = {0};
  surface->m_ChipY = {0};
  surface->m_Standable = 1;
  tables.Set(ScenarioTable::Surfaces, surface);
  Bytes payload;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));
  MapHeader map;
  map.name = "Start";
  map.mapFunction = "MapMain";
  map.width = map.height = 6;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x) columns.push_back(new CMapCell(x, y, 0, 1, surface, 4));
  Bytes mapBytes;
  EXPECT_TRUE(BuildMapPayload(map, columns, mapBytes));
  for (CMapCell* column : columns) delete column;
  EXPECT_TRUE(WriteMapFile((root / "MAP" / "Start.map").string(), mapBytes));
  TempDir sources;
  std::ofstream(sources.File("Main.c")) << kScript;
  EXPECT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Camp",
                                           (root / "DATA" / "Script.dat").string()));
  return root.string() + "/";
}

// The camp menu's system entry, with no scenario command in the menu.
constexpr int kCampSystemOption = 8;
enum SystemEntry { kLoad = 1, kTitle = 2, kQuit = 3 };

struct ExitRow {
  const char* name;
  SystemEntry entry;
  int windows;                      // that waited: camp menu, system menu, then the load's list and question
  std::vector<std::string> boxes;   // what the scripts said afterwards
};

void PrintTo(const ExitRow& row, std::ostream* os) { *os << row.name; }

const ExitRow kExits[] = {
    {"LoadRunsTheSavedMapAgainWithTheSavedHeroControlled", kLoad, 4, {"loaded 1"}},
    {"BackToTitleRunsTheTitleFunctionAgain", kTitle, 2, {"title 2"}},
    {"QuitEndsThroughTheShutdown", kQuit, 2, {}},
};

class CampMenuExitTest : public AppTest, public ::testing::WithParamInterface<ExitRow> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetScriptBinding({});
    SetFontMaker([](const CFontRequest&) -> IGlyphSource* { return new CFakeGlyphs(CFakeGlyphs::Standard()); });
  }
  void TearDown() override {
    SetWindowWatch({});
    SetFontMaker({});
    g_CampMenuCursor = 0;
    g_SystemMenuPos = 0;
    g_LastSaveSlot = 0;
    AppTest::TearDown();
  }
  // A tap of the key a few polls from the last one.
  void TapSoon(SDL_Scancode code) {
    keys_[lastPoll_ + 4] = {code, true};
    keys_[lastPoll_ + 5] = {code, false};
  }

  std::map<int, std::pair<SDL_Scancode, bool>> keys_;
  int lastPoll_ = 0;
};

TEST_P(CampMenuExitTest, TheSystemMenuInsideTheCampMenuLeavesThePlay) {
  const ExitRow& row = GetParam();
  const std::string folder = WriteCampScenario(dir_);
  // The cancel button a few polls into play, then a choice in each window.
  bool inPlay = false;
  worldHook_ = [&](const char* name) {
    if (!inPlay && std::string(name) == "ClearUseEvents") {
      inPlay = true;
      TapSoon(SDL_SCANCODE_X);
    }
  };
  SetInputFeeder([this](int poll) {
    lastPoll_ = poll;
    auto it = keys_.find(poll);
    if (it == keys_.end() || !g_MainWindow) return;
    SendKeyToGame(it->second.first, it->second.second);
  });
  // The camp menu starts on its system entry, the system menu on the row's.
  g_CampMenuCursor = kCampSystemOption;
  g_SystemMenuPos = row.entry;
  int windows = 0;
  bool saved = false;
  SetWindowWatch([&](const CMessageWindow&, bool waiting) {
    if (!waiting) return;
    // The slot a load comes back to: the hero controlled in play. Then the
    // system menu, and the load's list on slot 0 and its question on "ロード".
    if (++windows == 1) saved = WriteSaveSlot(0);
    TapSoon(SDL_SCANCODE_Z);
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);

  EXPECT_TRUE(saved);
  EXPECT_EQ(windows, row.windows);
  EXPECT_EQ(Boxes().Texts(), row.boxes);
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), "exit:0");
  EXPECT_EQ(std::filesystem::file_size(folder + kConfigFileName), static_cast<std::uintmax_t>(kConfigFileSize));
  if (row.entry == kQuit) {
    // The quit's fade, fifteen frames shown just before the shutdown, which
    // writes the global variables with the settings.
    ASSERT_GE(trace_.size(), 3u);
    EXPECT_EQ(trace_[trace_.size() - 2], "SaveGlobalData");
    const std::string& flips = trace_[trace_.size() - 3];
    ASSERT_EQ(flips.rfind("flips:", 0), 0u) << flips;
    EXPECT_GE(std::stoi(flips.substr(6)), 15);
  }
}

INSTANTIATE_TEST_SUITE_P(Exits, CampMenuExitTest, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<ExitRow>& info) { return std::string(info.param.name); });

}  // namespace
