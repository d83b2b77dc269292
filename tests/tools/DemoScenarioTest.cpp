// The demo folder, generated afresh and opened the way start-up and the
// game flow open it.

#include <gtest/gtest.h>

#include "scenario/ScenarioFixtures.h"
#include "support/MemoryLog.h"
#include "tools/lib/ScriptArchiveCommand.h"
#include "tools/lib/DemoScenario.h"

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

}  // namespace
