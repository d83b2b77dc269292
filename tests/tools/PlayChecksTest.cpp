// The checks that scripts/play.sh makes before it starts the player, run as
// the script runs them: another copy that holds the lock, and a machine whose
// sound device does not open (an audio driver that is not there). Nothing
// here builds anything; the sound checker is the one this build made.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/platform/InstanceLock.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kChecks = LUMOX_TEST_DATA_DIR "/../../scripts/play-checks.sh";

// The build puts the tools beside the test programs' folder.
fs::path SoundChecker() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "sound_check"; }

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the checks with the arguments, the environment's assignments first.
Outcome RunChecks(const std::string& arguments, const std::string& environment = "") {
  TempDir dir;
  const std::string command = environment + " bash '" + kChecks + "' " + arguments + " > '" + dir.File("out") +
                              "' 2> '" + dir.File("err") + "'";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadText(dir.File("out"));
  outcome.err = ReadText(dir.File("err"));
  return outcome;
}

bool IsOneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(PlayChecksTest, ARunningCopyEndsTheChecksWithOneLineThatNamesItsLock) {
  const std::string lock = InstanceLockPath();
  ASSERT_FALSE(lock.empty());
  fs::remove(lock);  // an earlier test's copy may have left it

  // Nobody has run yet: nothing is said, and no lock file is made.
  Outcome none = RunChecks("running-copy '" + lock + "'");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err, "");
  EXPECT_FALSE(fs::exists(lock));

  CLockHolder other;
  ASSERT_TRUE(other.Taken());
  Outcome refused = RunChecks("running-copy '" + lock + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(IsOneLine(refused.err)) << refused.err;
  EXPECT_EQ(refused.err.rfind("play.sh: another copy of the player is running", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find(lock), std::string::npos) << refused.err;

  // Its file stays behind once it has ended; that is no running copy.
  other.Kill();
  Outcome ended = RunChecks("running-copy '" + lock + "'");
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.err, "");
}

// The script looks for the lock without the player, which is not built yet;
// both must name the same file.
TEST(PlayChecksTest, TheScriptLooksForTheLockWhereThePlayerKeepsIt) {
  SetInstanceLockFolder(nullptr);
  SetInstanceLockSuffix("");
  const std::string lock = InstanceLockPath();
  Outcome found = RunChecks("lock-path");
  if (lock.empty()) {
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out, "");
  } else {
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, lock + "\n");
  }
}

TEST(PlayChecksTest, WithoutASoundDeviceTheDemoIsSilentAfterOneLine) {
  const fs::path checker = SoundChecker();
  ASSERT_TRUE(fs::exists(checker)) << checker << " is missing: build the sound_check target";

  Outcome silent = RunChecks("sound '" + checker.string() + "'", "SDL_AUDIODRIVER=lumox-no-such-sound");
  EXPECT_EQ(silent.status, 1);
  EXPECT_TRUE(IsOneLine(silent.err)) << silent.err;
  EXPECT_EQ(silent.err.rfind("play.sh: no usable sound device (", 0), 0u) << silent.err;
  // SDL's reason names the driver that did not open.
  EXPECT_NE(silent.err.find("lumox-no-such-sound"), std::string::npos) << silent.err;
  EXPECT_NE(silent.err.find("the demo will be silent."), std::string::npos) << silent.err;

  // A device that opens (SDL's driver that plays nowhere): nothing is said.
  Outcome sound = RunChecks("sound '" + checker.string() + "'", "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.err, "");
}

}  // namespace
