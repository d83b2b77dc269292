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

  for (const char* name : {"Start.map", "START.MAP"}) {
    ASSERT_TRUE(LoadMap(name)) << name;
    EXPECT_TRUE(Boxes().Texts().empty());
    EXPECT_EQ(g_Map->GetWidth(), 10);
    EXPECT_EQ(g_Map->GetHeight(), 10);
    EXPECT_STREQ(g_Map->GetMapFunctionName(), "Walk");
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(g_Map->GetPassability(x, y), 0);
        EXPECT_EQ(g_Map->GetColumn(x, y)->GetColumnHeight(true), 1);
      }
    }
    EXPECT_EQ(g_Map->GetPassability(-1, 0), 2);
    EXPECT_EQ(g_Map->GetPassability(10, 0), 2);
  }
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
