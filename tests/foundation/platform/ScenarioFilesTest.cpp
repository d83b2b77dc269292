/*
 * Checks how file names used by a game become paths on disk: matched without regard to case, with
 * either slash, kept inside the game's folder, and limited to regular files when they are to be
 * read. The fixture builds a small game tree in a temporary folder with one file beside it. Tests
 * add their own files and links, then compare the path that comes back, or check that none does.
 */
#include "foundation/platform/ScenarioFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/Fifo.h"
#include "support/TempDir.h"

namespace {

class ScenarioFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // There is no Sound folder here: one test relies on its absence, and others add it as a folder
    // or a link.
    std::filesystem::create_directories(dir.Path() / "Game" / "Data" / "Sub");
    std::filesystem::create_directories(dir.Path() / "Game" / "map");
    dir.WriteBytes("Game/Data/_Face.bmp", {1});
    dir.WriteBytes("Game/Data/Sub/Chip.BMP", {1});
    dir.WriteBytes("Game/map/Town.map", {1});
    dir.WriteBytes("Game/Main.lx2", {1});
    dir.WriteBytes("outside.txt", {1});
    game = dir.File("Game");
  }

  // Takes the spelling used on disk, so a comparison also proves that the real name comes back and
  // not the one asked for.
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
  // For example, "sub\chip.bmp" under Data is matched part by part: "sub" finds Sub, "chip.bmp"
  // finds Chip.BMP, and the answer is Data/Sub/Chip.BMP.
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

TEST_F(ScenarioFilesTest, OnlyRegularFilesResolveToBeRead) {
  // A FIFO would hold up whoever opens it (the sound mixer opens by name);
  // a file written there replaces it.
  std::filesystem::create_directories(dir.Path() / "Game" / "Sound");
  CFifo fifo(dir.File("Game/Sound/Bell.wav"));
  ASSERT_TRUE(fifo.Made());
  // The name differs from the one on disk only in case, which is allowed, so the refusal comes
  // from the kind of file.
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Sound, "bell.wav"));
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Data, "Sub"));
  auto replaced = ResolveScenarioFile(game, ScenarioFolder::Sound, "Bell.wav", ResolveMode::Create);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(*replaced, Expect("Sound/Bell.wav"));
}

TEST_F(ScenarioFilesTest, NewFilesResolveInsideExistingFolders) {
  // With Create the last part of the name may be missing, but the folders before it must exist.
  auto save = ResolveScenarioFile(game, ScenarioFolder::Root, "Local0001.ls", ResolveMode::Create);
  ASSERT_TRUE(save);
  EXPECT_EQ(*save, Expect("Local0001.ls"));
  // A file already there under another case gives its own name, so a save goes over Main.lx2 and
  // leaves no second file beside it.
  auto existing = ResolveScenarioFile(game, ScenarioFolder::Root, "MAIN.LX2", ResolveMode::Create);
  EXPECT_EQ(*existing, Expect("Main.lx2"));
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Data, "nofolder\\x.bmp", ResolveMode::Create));
  // The folder above the game exists, so this is refused for leaving the game and not for want of
  // a folder.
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
  // ソ is 0x83 0x5C in Shift-JIS and 0xE3 0x82 0xBD in UTF-8. The extension differs in case as
  // well, so both differences must be bridged at once.
  path = ResolveScenarioFile(game, ScenarioFolder::Data, "ソ.bmp");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Expect("Data/\xE3\x82\xBD.BMP"));
}

// Links shipped inside a scenario folder: followed while they stay inside,
// refused when they lead out of it or nowhere.
TEST_F(ScenarioFilesTest, LinksMustNotLeadOutOfTheScenario) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.Path() / "elsewhere");
  // The target is a real file, so refusing "far\x.bmp" cannot be put down to a missing one.
  dir.WriteBytes("elsewhere/x.bmp", {1});
  fs::create_symlink(dir.File("outside.txt"), dir.File("Game/Data/out.bmp"));
  // A relative target counts from the link's own folder: from Game/Data, two steps up reach the
  // folder that holds outside.txt.
  fs::create_symlink("../../outside.txt", dir.File("Game/Data/up.bmp"));
  fs::create_symlink(dir.File("elsewhere"), dir.File("Game/Data/Far"));
  fs::create_symlink("_Face.bmp", dir.File("Game/Data/in.bmp"));
  fs::create_symlink("../map", dir.File("Game/Data/Maps"));
  fs::create_symlink("nowhere.bmp", dir.File("Game/Data/dangling.bmp"));
  // The target does not exist yet: opening this link for writing would create a file outside the
  // game.
  fs::create_symlink(dir.File("elsewhere/new.bmp"), dir.File("Game/Data/planted.bmp"));
  fs::create_symlink(dir.File("elsewhere"), dir.File("Game/SOUND"));

  // An accepted link keeps its own name in the result: "maps\town.map" gives Data/Maps/Town.map,
  // not map/Town.map.
  struct Case {
    const char* name;
    ResolveMode mode;
    const char* expected;  // null: refused
  } cases[] = {
      {"out.bmp", ResolveMode::Existing, nullptr},
      {"UP.BMP", ResolveMode::Existing, nullptr},
      {"far\\x.bmp", ResolveMode::Existing, nullptr},
      {"Far/new.bmp", ResolveMode::Create, nullptr},
      {"dangling.bmp", ResolveMode::Existing, nullptr},
      {"dangling.bmp", ResolveMode::Create, nullptr},
      {"planted.bmp", ResolveMode::Create, nullptr},
      {"out.bmp", ResolveMode::Create, nullptr},
      {"in.bmp", ResolveMode::Existing, "Data/in.bmp"},
      {"in.bmp", ResolveMode::Create, "Data/in.bmp"},
      {"maps\\town.map", ResolveMode::Existing, "Data/Maps/Town.map"},
      {"Maps/new.map", ResolveMode::Create, "Data/Maps/new.map"},
  };
  for (const Case& c : cases) {
    auto path = ResolveScenarioFile(game, ScenarioFolder::Data, c.name, c.mode);
    if (!c.expected) {
      // The message is built only when the check fails, which is when path holds a value to print.
      EXPECT_FALSE(path) << c.name << " resolved to " << *path;
      continue;
    }
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(*path, Expect(c.expected)) << c.name;
  }
  // A folder of the scenario that is a link to outside is no folder of it.
  EXPECT_FALSE(ResolveScenarioFolder(game, ScenarioFolder::Sound));
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Sound, "x.bmp"));
  // The same link reached as a plain name from the root: going around the Sound folder's own
  // lookup must not open a way out.
  EXPECT_FALSE(ResolveScenarioFile(game, ScenarioFolder::Root, "sound\\x.bmp"));
  // Resolving for Create only works out a path; even the refused names must leave nothing behind
  // in the outside folder.
  EXPECT_FALSE(fs::exists(dir.File("elsewhere/new.bmp")));
}

// The game's folder may itself be a link. Whether a file lies inside must then be judged by where
// that link leads, while the returned path keeps the GameLink spelling the caller gave.
TEST_F(ScenarioFilesTest, AScenarioFolderReachedThroughALinkStillResolves) {
  std::filesystem::create_symlink(game, dir.File("GameLink"));
  auto path = ResolveScenarioFile(dir.File("GameLink"), ScenarioFolder::Data, "_face.bmp");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir.File("GameLink/Data/_Face.bmp"));
  // A slash at the end of the game's path must not upset the check either, here for a file that
  // does not exist yet.
  EXPECT_TRUE(ResolveScenarioFile(dir.File("GameLink") + "/", ScenarioFolder::Root, "New.ls", ResolveMode::Create));
}

}  // namespace
