#include "foundation/platform/ScenarioFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

class ScenarioFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "Game" / "Data" / "Sub");
    std::filesystem::create_directories(dir.Path() / "Game" / "map");
    dir.WriteBytes("Game/Data/_Face.bmp", {1});
    dir.WriteBytes("Game/Data/Sub/Chip.BMP", {1});
    dir.WriteBytes("Game/map/Town.map", {1});
    dir.WriteBytes("Game/Main.lx2", {1});
    dir.WriteBytes("outside.txt", {1});
    game = dir.File("Game");
  }

  std::string Expect(const std::string& relative) { return dir.File("Game/" + relative); }

  TempDir dir;
  std::string game;
};

TEST_F(ScenarioFilesTest, NamesMatchWithoutRegardToCase) {
  struct Case {
    ScenarioFolder folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {ScenarioFolder::Data, "_FACE.BMP", "Data/_Face.bmp"},
      {ScenarioFolder::Data, "sub\\chip.bmp", "Data/Sub/Chip.BMP"},
      {ScenarioFolder::Data, "SUB/chip.bmp", "Data/Sub/Chip.BMP"},
      {ScenarioFolder::Map, "TOWN.MAP", "map/Town.map"},
      {ScenarioFolder::Root, "main.LX2", "Main.lx2"},
      {ScenarioFolder::Root, "data\\_face.bmp", "Data/_Face.bmp"},
  };
  for (const Case& c : cases) {
    auto path = ResolveScenarioFile(game, c.folder, c.name);
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(*path, Expect(c.expected)) << c.name;
  }
}

TEST_F(ScenarioFilesTest, NamesThatLeaveTheGameOrDoNotExistAreRefused) {
  const char* refused[] = {"..\\outside.txt", "../outside.txt", "Sub/../../outside.txt", "/etc/passwd",
                           "\\outside.txt", "C:\\outside.txt", "", "missing.bmp", "Sub\\missing\\x.bmp"};
  for (const char* name : refused) {
    EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Data, name)) << name;
  }
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Sound, "a.wav"));  // no SOUND folder
}

TEST_F(ScenarioFilesTest, NewFilesResolveInsideExistingFolders) {
  auto save = ResolveScenarioFile(game, ScenarioFolder::Root, "Local0001.ls", ResolveMode::Create);
  ASSERT_TRUE(save);
  EXPECT_EQ(*save, Expect("Local0001.ls"));
  auto existing = ResolveScenarioFile(game, ScenarioFolder::Root, "MAIN.LX2", ResolveMode::Create);
  EXPECT_EQ(*existing, Expect("Main.lx2"));
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Data, "nofolder\\x.bmp", ResolveMode::Create));
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Root, "..\\x.ls", ResolveMode::Create));
}

TEST_F(ScenarioFilesTest, ShiftJisNamesKeepTheirSecondBytes) {
  // 表 is 0x95 0x5C: its second byte must not split the name.
  dir.WriteBytes("Game/Data/\x95\x5C.bmp", {1});
  auto path = ResolveScenarioFile(game, ScenarioFolder::Data, "表.bmp");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Expect("Data/\x95\x5C.bmp"));
  // A game unpacked with UTF-8 names on disk is found from the same name.
  dir.WriteBytes("Game/Data/\xE3\x82\xBD.BMP", {1});
  path = ResolveScenarioFile(game, ScenarioFolder::Data, "ソ.bmp");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Expect("Data/\xE3\x82\xBD.BMP"));
}

}  // namespace
