// The project's writers on a full disk and killed half-way: the old file
// stays whole, the failure is reported with the file's name, and what a
// killed writer leaves behind goes with the next write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/core/ScramblerConstants.h"
#include "scenario/ScenarioFixtures.h"
#include "support/FullDisk.h"
#include "support/MemoryLog.h"
#include "tools/lib/DemoScenario.h"
#include "tools/lib/ScriptArchiveCommand.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The payload of a scrambled file, or nothing when it is not whole.
Bytes PayloadOf(const std::string& path, const char* key) {
  CFileStream stream;
  if (!stream.Open(path.c_str(), false) || !stream.Unscramble(key)) return {};
  Bytes payload(static_cast<std::size_t>(stream.GetRemaining()));
  if (!payload.empty() && !stream.Read(payload.data(), static_cast<int>(payload.size()))) return {};
  return payload;
}

Bytes Pattern(std::size_t size, unsigned char seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7 + (i >> 9));
  return bytes;
}

class SafeWritingTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(SafeWritingTest, WritersOnAFullDiskKeepTheOldFileAndReportIt) {
  const Bytes small = Pattern(300, 1);
  const Bytes big = Pattern(60000, 2);
  const std::string longText(60000, 'a');
  struct Writer {
    const char* file;
    std::function<bool(bool big)> write;
  };
  const Writer writers[] = {
      {"Main.lx2",
       [&](bool large) { return WriteScenarioFile(dir.File("Main.lx2"), large ? big : small); }},
      {"Start.map", [&](bool large) { return WriteMapFile(dir.File("Start.map"), large ? big : small); }},
      {"Script.dat",
       [&](bool large) {
         CScriptFolder* root = BuildScriptTreeFromTexts("Script", {{"a.txt", large ? longText : "int a;"}});
         const bool ok = WriteScriptArchiveTree(root, "Title", dir.File("Script.dat"));
         delete root;
         return ok;
       }},
  };
  for (const Writer& writer : writers) {
    ASSERT_TRUE(writer.write(false)) << writer.file;
    const Bytes old = dir.ReadBytes(writer.file);
    {
      CFullDisk disk(30000);
      EXPECT_FALSE(writer.write(true)) << writer.file;
    }
    EXPECT_EQ(dir.ReadBytes(writer.file), old) << writer.file;
  }
  EXPECT_EQ(EntriesIn(dir.Path()), 3u);  // no new file left beside the old ones
}

TEST_F(SafeWritingTest, CommandsNameTheFileTheyCouldNotWrite) {
  fs::create_directories(dir.Path() / "scripts");
  dir.WriteBytes("scripts/a.txt", Bytes(60000, 'a'));
  dir.WriteBytes("Script.dat", {1, 2, 3});
  const std::string archive = dir.File("Script.dat");
  const std::string folder = dir.File("scripts");
  CMemoryLog out, err;
  const char* argv[] = {"scriptc", "pack", "--title", "T", folder.c_str(), archive.c_str()};
  int status = 0;
  {
    CFullDisk disk(30000);
    status = RunScriptCommand(6, argv, out.Stream(), err.Stream());
  }
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.Take().find(archive), std::string::npos);
  EXPECT_EQ(dir.ReadBytes("Script.dat"), (Bytes{1, 2, 3}));

  const std::string demo = dir.File("demo");
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(demo, &reason)) << reason;
  const Bytes oldScenario = dir.ReadBytes("demo/Main.lx2");
  // Room for the plain contents, which are built in a scratch file, but not
  // for the scrambled file, which is larger.
  const std::size_t payloadSize = PayloadOf(demo + "/Main.lx2", scrambler::kScenarioFileKey).size();
  ASSERT_GT(payloadSize, 0u);
  bool written = true;
  {
    CFullDisk disk(payloadSize);
    written = WriteDemoScenario(demo, &reason);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, "cannot write " + demo + "/Main.lx2");
  EXPECT_EQ(dir.ReadBytes("demo/Main.lx2"), oldScenario);
}

// A writer killed at any moment leaves the target as it was before or as the
// complete new file, never in between.
TEST_F(SafeWritingTest, AKilledWriterNeverBreaksTheOldFile) {
  const std::string path = dir.File("Main.lx2");
  const Bytes first = Pattern(400000, 3);
  const Bytes second = Pattern(400000, 4);
  ASSERT_TRUE(WriteScenarioFile(path, first));
  std::size_t leftovers = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      for (int i = 0;; ++i) WriteScenarioFile(path, i % 2 ? first : second);
    }
    usleep(static_cast<useconds_t>(2000 + 3000 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const Bytes payload = PayloadOf(path, scrambler::kScenarioFileKey);
    EXPECT_TRUE(payload == first || payload == second) << "round " << round;
    leftovers += EntriesIn(dir.Path()) - 1;
  }
  // The kills did land during writes (or this test proves nothing)...
  EXPECT_GT(leftovers, 0u);
  // ...and the next write takes away what they left.
  ASSERT_TRUE(WriteScenarioFile(path, second));
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
  EXPECT_EQ(PayloadOf(path, scrambler::kScenarioFileKey), second);
}

}  // namespace
