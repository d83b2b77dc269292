// The demo folder, generated afresh and opened the way start-up and the
// game flow open it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "scenario/ScenarioFixtures.h"
#include "support/MemoryLog.h"
#include "tools/lib/DemoScenario.h"
#include "tools/lib/DemoScenery.h"
#include "tools/lib/ScriptArchiveCommand.h"

namespace {

class DemoScenarioTest : public ScenarioFileTest {};

TEST_F(DemoScenarioTest, OpensAndLoadsItsStartMap) {
  const std::string folder = (dir.Path() / "demo").string();
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(folder, &reason)) << reason;
  const std::string path = folder + "/Main.lx2";

  ASSERT_TRUE(OpenScenario(path.c_str()));
  EXPECT_TRUE(Boxes().Texts().empty());
  EXPECT_STREQ(g_Scenario->m_Caption.GetText(), "Demo");
  EXPECT_STREQ(g_Scenario->m_KeyTitle.GetText(), "Demo");
  EXPECT_STREQ(g_Scenario->m_FilePath.GetText(), path.c_str());
  EXPECT_STREQ(g_Scenario->m_StartMap.GetText(), "Start.map");
  EXPECT_STREQ(g_Scenario->m_TitleFunction.GetText(), "");
  EXPECT_EQ(g_Scenario->m_SaveSlots.value, 3);
  EXPECT_STREQ(CScenario::GetTermCancel(), "キャンセル");
  EXPECT_STREQ(CScenario::GetTermShortcut(), "ホットキー");
  EXPECT_EQ(CScenario::GetColorKey(), 0xFF00FFu);
  EXPECT_EQ(CScenario::GetReachDistance(), 1);
  ASSERT_NE(g_Scenario->m_Charas, nullptr);
  EXPECT_EQ(g_Scenario->m_Charas->GetId(), 1);
  EXPECT_EQ(g_Scenario->m_Charas->GetFormHeight(0), 3);
  EXPECT_GT(g_Scenario->m_Charas->m_Growth[2].min.value, 0);
  ASSERT_NE(g_Scenario->m_Surfaces, nullptr);
  EXPECT_EQ(g_Scenario->m_Surfaces->m_Standable, 1);
  EXPECT_EQ(g_Scenario->m_Groups->GetId(), 1);

  // The town is the start map; the field has its hill one level higher.
  struct MapCase {
    const char* name;
    const char* function;
    int size;
  };
  for (const MapCase& map : {MapCase{"Start.map", "Town", 12}, MapCase{"START.MAP", "Town", 12},
                             MapCase{"Field.map", "Field", 16}}) {
    ASSERT_TRUE(LoadMap(map.name)) << map.name;
    EXPECT_TRUE(Boxes().Texts().empty());
    EXPECT_EQ(g_Map->GetWidth(), map.size);
    EXPECT_EQ(g_Map->GetHeight(), map.size);
    EXPECT_STREQ(g_Map->GetMapFunctionName(), map.function);
    for (int y = 0; y < map.size; ++y) {
      for (int x = 0; x < map.size; ++x) EXPECT_EQ(g_Map->GetPassability(x, y), 0);
    }
    EXPECT_EQ(g_Map->GetPassability(-1, 0), 2);
    EXPECT_EQ(g_Map->GetPassability(map.size, 0), 2);
  }
  EXPECT_EQ(g_Map->GetColumn(7, 3)->GetColumnHeight(true), 2);
  EXPECT_EQ(g_Map->GetColumn(1, 8)->GetColumnHeight(true), 1);
  // Both plain sheets load, so start-up finds what it looks for.
  EXPECT_TRUE(std::filesystem::exists(folder + "/DATA/_Surface.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/SOUND"));
}

// The town's things stand where its script looks for them: the chest on
// the cell the script investigates, each keeper's cell free in front of his
// door, the gate's cell free between its posts at the east end of the road,
// the arrival on the road; the field's way back is the one gap in its
// bushes.
TEST_F(DemoScenarioTest, ItsThingsStandWhereItsScriptLooks) {
  const std::string folder = (dir.Path() / "demo").string();
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(folder, &reason)) << reason;
  ASSERT_TRUE(OpenScenario((folder + "/Main.lx2").c_str()));
  auto object = [](int x, int y) {
    const CMapObject* o = g_Map->GetColumn(x, y)->m_Objects;
    return o && o->m_Object ? o->m_Object->GetId() : 0;
  };
  auto road = [](int x, int y) {
    const CSurfaceData* s = g_Map->GetColumn(x, y)->m_Surface;
    return s && s->GetId() == demo::kRoad;
  };
  ASSERT_TRUE(LoadMap("Start.map"));
  struct Cell {
    int x, y, object;
    bool road;
  };
  for (const Cell& c : {Cell{9, 8, demo::kChest, false}, Cell{4, 1, demo::kShopDoor, false},
                        Cell{4, 2, 0, true}, Cell{8, 1, demo::kInnDoor, false}, Cell{8, 2, 0, true},
                        Cell{11, 5, demo::kGatePost, false}, Cell{11, 6, 0, true}, Cell{11, 7, demo::kGatePost, false},
                        Cell{2, 6, 0, true}, Cell{10, 6, 0, true}, Cell{5, 8, 0, false}}) {
    EXPECT_EQ(object(c.x, c.y), c.object) << c.x << "," << c.y;
    EXPECT_EQ(road(c.x, c.y), c.road) << c.x << "," << c.y;
  }
  ASSERT_TRUE(LoadMap("Field.map"));
  int gaps = 0;
  for (int y = 0; y < g_Map->GetHeight(); ++y) gaps += object(0, y) == 0;
  EXPECT_EQ(gaps, 1);
  EXPECT_EQ(object(0, 8), 0);
  EXPECT_TRUE(road(0, 8));
  EXPECT_EQ(object(2, 8), 0);
  EXPECT_EQ(object(2, 7), 0);
}

// The demo carries its scripts: the archive opens with the scenario title and
// its map function compiles clean against the built-ins.
TEST_F(DemoScenarioTest, ItsScriptArchiveCompilesClean) {
  const std::string folder = (dir.Path() / "demo").string();
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(folder, &reason)) << reason;
  const std::string archive = folder + "/DATA/Script.dat";
  const char* argv[] = {"scriptc", "check", "--raw", "--title", "Demo", archive.c_str()};
  CMemoryLog out;
  CMemoryLog err;
  EXPECT_EQ(RunScriptCommand(6, argv, out.Stream(), err.Stream()), 0);
  const std::string log = out.Take();
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
}

// The demo's only sound, its game-over music, is a whole standard MIDI file:
// one track whose events run exactly to its end-of-track mark.
TEST_F(DemoScenarioTest, ItsGameOverMusicIsAWholeMidiFile) {
  const std::string folder = (dir.Path() / "demo").string();
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(folder, &reason)) << reason;
  ASSERT_TRUE(OpenScenario((folder + "/Main.lx2").c_str()));
  EXPECT_STREQ(g_Scenario->m_GameOverMusic.GetText(), "GameOver.mid");
  std::ifstream in(folder + "/SOUND/GameOver.mid", std::ios::binary);
  const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(bytes.size(), 22u);
  auto big = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
    return value;
  };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MThd");
  EXPECT_EQ(big(4, 4), 6u);
  EXPECT_EQ(big(8, 2), 0u);   // a single track
  EXPECT_EQ(big(10, 2), 1u);
  EXPECT_EQ(std::string(bytes.begin() + 14, bytes.begin() + 18), "MTrk");
  ASSERT_EQ(big(18, 4), bytes.size() - 22);
  // Delta time, then a meta event (FF type length data), a program change
  // (two bytes) or a note on or off (three bytes).
  std::size_t at = 22;
  int notes = 0;
  bool ended = false;
  while (at < bytes.size() && !ended) {
    while (bytes[at] & 0x80) ++at;
    ++at;
    const unsigned char status = bytes[at];
    if (status == 0xFF) {
      ended = bytes[at + 1] == 0x2F;
      at += 3 + bytes[at + 2];
    } else if ((status & 0xF0) == 0xC0) {
      at += 2;
    } else {
      ASSERT_TRUE((status & 0xF0) == 0x90 || (status & 0xF0) == 0x80) << at;
      notes += (status & 0xF0) == 0x90;
      at += 3;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(notes, 4);
}

}  // namespace
