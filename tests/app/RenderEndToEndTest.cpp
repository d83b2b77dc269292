// The whole player drawing its map: the title starts a new game, the map
// function puts a hero and a ghost down, the player walks the hero with a
// held key and turns the view twice, the light mode changes, a face is drawn,
// the screen is saved and the program ends.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppRig.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

constexpr const char* kScript = R"(
void Title() { NewGame(); }

mapfunc Start() {
  void* hero; int i;
  hero = CreateChara(1, 1);
  RegisterChara(1, hero);
  PutChara(hero, 4, 4, -1, 3);
  SetCurrentChara(hero);
  PutChara(CreateChara(2, 1), 3, 5, -1, 0);
  SetRenderCenter((float)4.0, (float)4.0, (float)1.0);
  SetBackColor(MakeColor(16, 24, 48));
  for (i = 0; i < 90; i++) {
    PeekAllMessage();
    if (i == 60) SetLightMode(2);
    NormalProcess(1);
  }
  DrawFace(30, 1, 1);
  SaveBitmap(-1, "shot.bmp");
  FlipScreen();
  ForceShutDown();
}
)";

CCharaData* Template(int id, const char* name, bool translucent, CCharaData* next = nullptr) {
  auto* data = new CCharaData();
  data->SetId(id);
  data->SetName(name);
  data->m_LevelLimit = 5;
  data->m_BagCapacity = 10;
  data->m_Translucent = translucent ? 1 : 0;
  for (CGrowthParam& curve : data->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  data->m_Growth[2] = CGrowthParam(50, 50, 1.0f);  // life
  data->m_Growth[8] = CGrowthParam(5, 5, 1.0f);    // speed
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = 3;
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  data->m_Forms.Set(form);
  data->SetNext(next);
  return data;
}

std::string WriteScenario(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "Render";
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  ScenarioHeader header = ScenarioHeader::Blank();
  header.title = "Render";
  header.caption = "Render";
  header.startMap = "Start.map";
  header.titleFunction = "Title";
  header.saveSlots = 3;
  ScenarioTables tables;
  tables.Set(ScenarioTable::Charas, Template(1, "Hero", false, Template(2, "Ghost", true)));
  auto* grass = new CSurfaceData();
  grass->SetId(1);
  grass->SetName("grass");
  grass->m_MinThickness = 1;
  grass->m_MaxThickness = 3;
  grass->m_ChipsPerVariant = 3;
  grass->m_ChipX = {0, 40, 80};
  grass->m_ChipY = {0, 0, 0};
  grass->m_Standable = 1;
  tables.Set(ScenarioTable::Surfaces, grass);
  Bytes payload;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));
  MapHeader map;
  map.name = "Start";
  map.mapFunction = "Start";
  map.width = map.height = 10;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool platform = x >= 6 && x <= 8 && y >= 1 && y <= 3;
      columns.push_back(new CMapCell(x, y, 0, platform ? 3 : 1, grass, 4));
    }
  }
  Bytes bytes;
  EXPECT_TRUE(BuildMapPayload(map, columns, bytes));
  for (CMapCell* c : columns) delete c;
  EXPECT_TRUE(WriteMapFile((root / "MAP" / "Start.map").string(), bytes));
  TempDir sources;
  std::ofstream(sources.File("Main.c")) << kScript;
  EXPECT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Render",
                                           (root / "DATA" / "Script.dat").string()));
  return root.string() + "/";
}

class RenderEndToEndTest : public AppTest {};

TEST_F(RenderEndToEndTest, TheHeroWalksTheViewTurnsAndTheFrameIsSaved) {
  const std::string folder = WriteScenario(dir_);
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  // Counted in the map function's frames: its loop index i is the number of
  // polls since its first PeekAllMessage.
  int poll = 0, mapPoll = -1;
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "ClearUseEvents" && mapPoll < 0) mapPoll = poll;
  };
  SetInputFeeder([&](int) {
    ++poll;
    // A run that never reaches its end is closed instead of spinning.
    if (poll > 5000 && g_MainWindow) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    if (mapPoll < 0 || !g_MainWindow) return;
    const int frame = poll - mapPoll;
    auto send = [](SDL_Scancode code, bool down) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = code;
      event.key.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
      SDL_PushEvent(&event);
    };
    if (frame == 5) send(SDL_SCANCODE_RIGHT, true);  // button 2
    if (frame == 21) send(SDL_SCANCODE_RIGHT, false);
    if (frame == 30 || frame == 45) send(SDL_SCANCODE_S, true);  // button 9
    if (frame == 31 || frame == 46) send(SDL_SCANCODE_S, false);
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  std::vector<std::string> flips;
  for (const std::string& t : trace_) {
    if (t.rfind("flips:", 0) == 0) flips.push_back(t);
  }
  // The new game's fade, then 90 play frames, the face frame and the fade
  // of ForceShutDown in one run.
  EXPECT_EQ(flips, (std::vector<std::string>{"flips:1", "flips:121"})) << ::testing::PrintToString(trace_);
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  EXPECT_TRUE(shot.HasSize(640, 480));
  // The back colour shows around the map.
  EXPECT_EQ(shot.Row(470)[630] & 0xFFFFFF, 0x101830u);
  EXPECT_EQ(std::filesystem::file_size(folder + "shot.bmp"), 921654u);
  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("shot.bmp");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
