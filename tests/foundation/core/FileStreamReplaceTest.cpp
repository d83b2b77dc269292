/*
 * Checks that a file is replaced as a whole or not at all. OpenReplace starts a new file beside
 * the target, Write and optionally SaveScrambled fill it, and Commit moves it over the target by a
 * rename. Until that rename the old file stays as it was. The tests make single steps fail or kill
 * the writer through FileFaults, then compare the target's bytes and the complete folder listing,
 * which also reveals temporary files left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "foundation/core/FileStream.h"
#include "support/FullDisk.h"
#include "support/KilledWriter.h"

namespace {

// The same title goes into the replaced file and the expected image, so the two can be compared
// byte for byte.
const char* const kTitle = "scenario title";

class FileStreamReplaceTest : public ::testing::Test {
 protected:
  // The faults are shared by all streams, so a test that stops early must not pass its own on to
  // the next.
  void TearDown() override { SetFileFaults({}); }

  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted before comparison.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Replaces name with payload through the replace mode, scrambled or plain.
  bool Replace(const std::string& name, const Bytes& payload, bool scrambled, const FileFaults& faultsBeforeCommit) {
    CFileStream stream;
    if (!stream.OpenReplace(dir.File(name).c_str())) return false;
    // Two writes, so that a chosen write can fail.
    const int half = static_cast<int>(payload.size() / 2);
    bool ok = stream.Write(payload.data(), half);
    // The write stands before "&& ok" so that it runs even after the first has failed. Commit is
    // then called in any case and has to refuse by itself.
    ok = stream.Write(payload.data() + half, static_cast<int>(payload.size()) - half) && ok;
    if (scrambled) ok = stream.SaveScrambled(kTitle) && ok;
    // This also drops faults the caller set before the writes. In those cases nothing fails during
    // Commit any more, so it must remember the earlier failure.
    SetFileFaults(faultsBeforeCommit);
    const bool committed = stream.Commit();
    // Cleared at once, so that the file checks that follow run without faults.
    SetFileFaults({});
    EXPECT_FALSE(committed && !ok) << "committed although a step failed";
    return committed;
  }

  Bytes Scrambled(const Bytes& payload) {
    // The expected image is made through the same stream code in a folder of its own, so it adds
    // nothing to the listing of dir.
    TempDir other;
    return SavedBytes(other, [&](CFileStream& s) {
      return s.Write(payload.data(), static_cast<int>(payload.size())) && s.SaveScrambled(kTitle);
    });
  }

  TempDir dir;
  // The old content is longer than the new, so bytes left over from it would show at the end of
  // the file.
  const Bytes oldPayload = Bytes(100, 0xAA);
  const Bytes newPayload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

TEST_F(FileStreamReplaceTest, CommitLeavesExactlyTheNewImage) {
  dir.WriteBytes("Global.ls", Scrambled(oldPayload));
  ASSERT_TRUE(Replace("Global.ls", newPayload, true, {}));
  EXPECT_EQ(dir.ReadBytes("Global.ls"), Scrambled(newPayload));
  // With the target alone in the folder, the temporary file is known to be gone.
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Global.ls"});

  dir.WriteBytes("Config.dat", oldPayload);
  ASSERT_TRUE(Replace("Config.dat", newPayload, false, {}));
  EXPECT_EQ(dir.ReadBytes("Config.dat"), newPayload);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"Config.dat", "Global.ls"}));
}

TEST_F(FileStreamReplaceTest, AnyFailedStepKeepsTheOldFileWhole) {
  struct Case {
    const char* step;
    FileFaults faults;
    bool beforeWriting;  // set before the writes rather than before Commit
  };
  FileFaults secondWrite;
  // Writes count from 1: the payload's two halves are 1 and 2, and SaveScrambled adds the third.
  secondWrite.failingWrite = 2;
  FileFaults scrambledWrite;
  scrambledWrite.failingWrite = 3;  // the rewrite of the whole scrambled image
  FileFaults flush, sync, readBack, close, rename;
  flush.failFlush = true;
  sync.failSync = true;
  readBack.corruptReadBack = true;
  close.failClose = true;
  rename.failRename = true;
  const Case cases[] = {
      {"second write", secondWrite, true}, {"scrambled rewrite", scrambledWrite, true}, {"flush", flush, false},
      {"sync", sync, false},               {"read-back", readBack, false},              {"close", close, false},
      {"rename", rename, false},
  };
  for (bool scrambled : {true, false}) {
    const std::string name = scrambled ? "Global.ls" : "Config.dat";
    const Bytes old = scrambled ? Scrambled(oldPayload) : oldPayload;
    for (const Case& c : cases) {
      // A plain file takes only two writes, so a fault at the third would not occur and the
      // replace would succeed.
      if (!scrambled && c.faults.failingWrite == 3) continue;
      dir.WriteBytes(name, old);
      if (c.beforeWriting) SetFileFaults(c.faults);
      // Faults for the writes are already set here, so Replace gets none for Commit; the others
      // are held back until just before Commit.
      EXPECT_FALSE(Replace(name, newPayload, scrambled, c.beforeWriting ? FileFaults{} : c.faults))
          << name << ": " << c.step;
      EXPECT_EQ(dir.ReadBytes(name), old) << name << ": " << c.step;
      EXPECT_EQ(FolderContents(), std::vector<std::string>{name}) << name << ": " << c.step;
      // The next target has another name, and the listing must then hold that name alone.
      std::filesystem::remove(dir.File(name));
    }
  }
}

// A writer killed at any step, as a crash or power cut ends it, leaves the
// old file whole, or the new one once the rename is done; what it left
// beside the target goes at the next replace.
TEST_F(FileStreamReplaceTest, AKilledWriterLeavesAWholeFile) {
  const Bytes old = Scrambled(oldPayload);
  const Bytes fresh = Scrambled(newPayload);
  // Replace does not suit this test, because it sets the faults anew before Commit and so would
  // drop a stop planned for a later step.
  auto write = [&] {
    CFileStream stream;
    const int half = static_cast<int>(newPayload.size() / 2);
    if (stream.OpenReplace(dir.File("Global.ls").c_str()) && stream.Write(newPayload.data(), half) &&
        stream.Write(newPayload.data() + half, static_cast<int>(newPayload.size()) - half) &&
        stream.SaveScrambled(kTitle)) {
      stream.Commit();
    }
  };
  // The write number matters for stops at kWrite. Only a stop after the rename expects the new
  // content.
  struct Stop {
    FileStep step;
    int write;
    bool replaced;
  };
  const Stop stops[] = {
      {FileStep::kWrite, 1, false}, {FileStep::kWrite, 2, false},        {FileStep::kWrite, 3, false},
      {FileStep::kFlush, 1, false}, {FileStep::kSync, 1, false},         {FileStep::kBeforeRename, 1, false},
      {FileStep::kAfterRename, 1, true},
  };
  for (const Stop& stop : stops) {
    const int step = static_cast<int>(stop.step);
    dir.WriteBytes("Global.ls", old);
    FileFaults faults;
    faults.callAt = stop.step;
    faults.callAtWrite = stop.write;
    // True means the writer was killed at the stop; one that runs to its end gives false, as the
    // last case here shows.
    ASSERT_TRUE(KillWriterAt(faults, write)) << step << "/" << stop.write;
    EXPECT_EQ(dir.ReadBytes("Global.ls"), stop.replaced ? fresh : old) << step << "/" << stop.write;
    // A complete replace follows each kill, and the listing then shows that the dead writer's file
    // has been cleared away.
    ASSERT_TRUE(Replace("Global.ls", newPayload, true, {}));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Global.ls"}) << step << "/" << stop.write;
  }
  // There is no fourth write: the writer finishes.
  FileFaults never;
  never.callAt = FileStep::kWrite;
  never.callAtWrite = 4;
  dir.WriteBytes("Global.ls", old);
  EXPECT_FALSE(KillWriterAt(never, write));
  EXPECT_EQ(dir.ReadBytes("Global.ls"), fresh);
}

TEST_F(FileStreamReplaceTest, FullDiskKeepsTheOldFileWhole) {
  // The new file needs at least 20000 bytes and the limit below is 10000, so it cannot be
  // completed in either mode.
  const Bytes big(20000, 0x5A);
  for (bool scrambled : {true, false}) {
    const Bytes old = scrambled ? Scrambled(oldPayload) : oldPayload;
    dir.WriteBytes("Config.dat", old);
    {
      // Room for less than the new file, wherever the write stops.
      CFullDisk disk(static_cast<rlim_t>(big.size() / 2));
      EXPECT_FALSE(Replace("Config.dat", big, scrambled, {}));
    }
    // The limit ended with the scope of disk, so these checks and the next WriteBytes are not held
    // back by it.
    EXPECT_EQ(dir.ReadBytes("Config.dat"), old);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Config.dat"});
  }
}

TEST_F(FileStreamReplaceTest, CloseOrDestructionWithoutCommitChangesNothing) {
  dir.WriteBytes("Local0001.ls", oldPayload);
  {
    CFileStream stream;
    ASSERT_TRUE(stream.OpenReplace(dir.File("Local0001.ls").c_str()));
    ASSERT_TRUE(stream.Write(newPayload.data(), static_cast<int>(newPayload.size())));
    // The two are the untouched target and the new file beside it. Leaving the scope without
    // Commit must remove the second.
    EXPECT_EQ(FolderContents().size(), 2u);
  }
  EXPECT_EQ(dir.ReadBytes("Local0001.ls"), oldPayload);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Local0001.ls"});

  CFileStream stream;
  ASSERT_TRUE(stream.OpenReplace(dir.File("Local0001.ls").c_str()));
  ASSERT_TRUE(stream.Write(newPayload.data(), static_cast<int>(newPayload.size())));
  stream.Close();
  // Close has given the new file up, so a later Commit has nothing to put in place and reports
  // failure.
  EXPECT_FALSE(stream.Commit());
  EXPECT_EQ(dir.ReadBytes("Local0001.ls"), oldPayload);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Local0001.ls"});
}

TEST_F(FileStreamReplaceTest, NewFileGetsTheModeOfAPlainCreate) {
  // A plain create asks for 0666 less the mask: 0644 for 022 and 0600 for 077. mkstemp makes files
  // with 0600, so the first mask shows that the mode is really adjusted.
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    const mode_t previous = umask(mask);
    ASSERT_TRUE(Replace("Config.dat", newPayload, false, {}));
    umask(previous);
    struct stat info;
    ASSERT_EQ(stat(dir.File("Config.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    // The second mask needs a new file again, since an existing target would hand on its mode.
    std::filesystem::remove(dir.File("Config.dat"));
  }
}

TEST_F(FileStreamReplaceTest, ReplacedFileKeepsItsMode) {
  dir.WriteBytes("Config.dat", oldPayload);
  // 0640 differs from both the 0600 of a temporary file and the 0644 of a plain create under mask
  // 022, so neither can pass for the kept mode.
  ASSERT_EQ(chmod(dir.File("Config.dat").c_str(), 0640), 0);
  ASSERT_TRUE(Replace("Config.dat", newPayload, false, {}));
  struct stat info;
  ASSERT_EQ(stat(dir.File("Config.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileStreamReplaceTest, NewFileIsNamedAfterItsTarget) {
  CFileStream stream;
  ASSERT_TRUE(stream.OpenReplace(dir.File("Global.ls").c_str()));
  const std::vector<std::string> names = FolderContents();
  ASSERT_EQ(names.size(), 1u);
  const std::string pattern = TemporaryNameOf("Global.ls");
  ASSERT_EQ(names[0].size(), pattern.size());
  // The last six characters are the placeholders that get filled in, so only what comes before
  // them can be compared.
  EXPECT_EQ(names[0].substr(0, pattern.size() - 6), pattern.substr(0, pattern.size() - 6));
  EXPECT_EQ(pattern.substr(pattern.size() - 6), "XXXXXX");
}

// What a killed writer leaves: its new file, no longer locked by anyone.
TEST_F(FileStreamReplaceTest, LeftoversOfTheTargetAreRemovedAndNothingElse) {
  dir.WriteBytes("outside", oldPayload);
  // A leftover is the target's name, the marker and exactly six letters or digits. Nobody holds
  // these two open, so they may go.
  const std::string stale[] = {"Config.dat.lx2tmp-Ab12yZ", "Config.dat.lx2tmp-000000"};
  const std::string kept[] = {
      "Config.dat.lx2tmp-Ab12y",       // too short
      "Config.dat.lx2tmp-Ab12yZ9",     // too long
      "Config.dat.lx2tmp-Ab-2yZ",      // not what mkstemp makes
      "config.dat.lx2tmp-Ab12yZ",      // another file's
      "Other.dat.lx2tmp-Ab12yZ",       // another file's
      "Config.dat.Ab12yZ",             // not marked as ours
      "Config.dat.lx2tmp-LINK01",      // a link, never followed or removed
      "outside",
  };
  for (const std::string& name : stale) dir.WriteBytes(name, {1});
  for (const std::string& name : kept) {
    // "outside" keeps its old payload for the check below, and the link is created separately as a
    // symlink.
    if (name != "outside" && name.find("LINK") == std::string::npos) dir.WriteBytes(name, {2});
  }
  std::filesystem::create_symlink(dir.File("outside"), dir.File("Config.dat.lx2tmp-LINK01"));

  ASSERT_TRUE(Replace("Config.dat", newPayload, false, {}));
  // Everything in kept must survive, and the target itself is the only addition.
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("Config.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderContents(), expected);
  EXPECT_EQ(dir.ReadBytes("outside"), oldPayload);
  EXPECT_EQ(dir.ReadBytes("Config.dat"), newPayload);
}

TEST_F(FileStreamReplaceTest, ALiveWritersNewFileIsNotALeftover) {
  dir.WriteBytes("Global.ls", oldPayload);
  CFileStream first;
  ASSERT_TRUE(first.OpenReplace(dir.File("Global.ls").c_str()));
  ASSERT_TRUE(first.Write(newPayload.data(), static_cast<int>(newPayload.size())));
  CFileStream second;
  ASSERT_TRUE(second.OpenReplace(dir.File("Global.ls").c_str()));
  // The target and one new file for each writer. Opening the second must not clear away the
  // first's file, although its name has the form of a leftover.
  EXPECT_EQ(FolderContents().size(), 3u);
  second.Close();
  // The first writer can still commit after the second has given up, which shows that its new file
  // was left alone.
  EXPECT_TRUE(first.Commit());
  EXPECT_EQ(dir.ReadBytes("Global.ls"), newPayload);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Global.ls"});
}

TEST_F(FileStreamReplaceTest, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
  TempDir elsewhere;
  elsewhere.WriteBytes("victim", oldPayload);
  // The mode 0600 is chosen to differ from the 0644 expected at the end, so a mode taken through
  // the link would be noticed.
  ASSERT_EQ(chmod(elsewhere.File("victim").c_str(), 0600), 0);
  std::filesystem::create_symlink(elsewhere.File("victim"), dir.File("Config.dat"));
  const mode_t previous = umask(022);
  const bool replaced = Replace("Config.dat", newPayload, false, {});
  // The mask belongs to the whole process, so it is restored before the assertion that could end
  // the test.
  umask(previous);
  ASSERT_TRUE(replaced);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("Config.dat")));
  EXPECT_EQ(dir.ReadBytes("Config.dat"), newPayload);
  // The file behind the link keeps its content: the rename replaces the link itself.
  EXPECT_EQ(elsewhere.ReadBytes("victim"), oldPayload);
  struct stat info;
  ASSERT_EQ(stat(dir.File("Config.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);  // a plain create's, not the link target's
}

}  // namespace
