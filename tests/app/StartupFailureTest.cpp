// Start-up failures that come from the machine rather than the scenario: no
// display, another running copy, no sound device. The first two end the
// process with the failure code; without sound the game goes on.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "AppRig.h"
#include "app/Startup.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/SoundEffects.h"
#include "foundation/platform/TextConvert.h"
#include "support/LockHolder.h"

namespace {

constexpr int kFailedStart = -1000 - kStartupFailedExitCode;

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_.c_str());
    } else {
      setenv(name_.c_str(), old_.c_str(), 1);
    }
  }

 private:
  std::string name_;
  std::string old_;
};

// Ends a subsystem that earlier tests may have left started, so that the
// next start meets the driver the test forces.
void QuitSubsystem(Uint32 flag) {
  while (SDL_WasInit(flag)) SDL_QuitSubSystem(flag);
}

class StartupFailureTest : public AppTest {
 protected:
  std::string Scenario() {
    FixtureScenario scenario;
    scenario.folder = "game";
    return WriteFixture(dir_, scenario) + "Main.lx2";
  }
};

TEST_F(StartupFailureTest, WithoutADisplayItSaysSoOnStandardErrorAndExitsAtOnce) {
  std::string path = Scenario();
  QuitSubsystem(SDL_INIT_VIDEO);
  std::string err;
  int result;
  {
    ScopedEnv driver("SDL_VIDEODRIVER", "lumox-no-such-display");
    testing::internal::CaptureStderr();
    result = RunTestPlay(path);
    err = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(result, kFailedStart);
  // The program's name, the system's text and SDL's own reason, which names
  // the driver.
  std::string expected = "lumox2run: " + Cp932ToUtf8("画面を開けません。");
  EXPECT_EQ(err.rfind(expected + " ", 0), 0u) << err;
  EXPECT_NE(err.find("lumox-no-such-display"), std::string::npos) << err;
  EXPECT_EQ(err.back(), '\n');
  // Nothing else happened: no box, no step of the start-up, no file.
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(runs_.count("Title"), 0u);
  EXPECT_EQ(ListFiles(dir_.Path().string() + "/game"), (std::vector<std::string>{"MAP/A.map", "MAP/B.map", "Main.lx2"}));
}

// With no display at all, the drivers that SDL tries find nothing, and the
// Wayland library says so on standard error in its own words ("XDG_RUNTIME_DIR
// is invalid or not set"); the user reads only the program's own line.
TEST_F(StartupFailureTest, WithoutADisplayItNeverFallsBackToDrawingNowhereAndWritesOnlyItsOwnLine) {
  if (access("/dev/dri", F_OK) == 0) {
    GTEST_SKIP() << "this machine has a DRM device, on which SDL could show the game on the console";
  }
  std::string path = Scenario();
  QuitSubsystem(SDL_INIT_VIDEO);
  std::string err;
  int result;
  {
    // SDL alone would take its offscreen driver here.
    ScopedEnv driver("SDL_VIDEODRIVER", "");
    ScopedEnv display("DISPLAY", "");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    testing::internal::CaptureStderr();
    result = RunTestPlay(path);
    err = testing::internal::GetCapturedStderr();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  EXPECT_EQ(result, kFailedStart);
  EXPECT_EQ(err.rfind("lumox2run: " + Cp932ToUtf8("画面を開けません。") + " x11", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_EQ(err.find("offscreen"), std::string::npos) << err;
}

TEST_F(StartupFailureTest, ASecondCopyIsRefusedWithTheFailureCode) {
  std::string path = Scenario();
  CLockHolder other;
  ASSERT_TRUE(other.Taken());
  EXPECT_EQ(RunTestPlay(path), kFailedStart);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"二重起動は禁止です。"});
  // Its line says why and where the running copy's lock lies.
  EXPECT_EQ(Boxes().Boxes()[0].line, "lumox2run: " + Cp932ToUtf8("二重起動は禁止です。") +
                                         " One copy of the player may run per user at a time; the running one "
                                         "holds the lock " + InstanceLockPath() + ".");
  EXPECT_EQ(trace_.back(), "exit:1");
}

TEST_F(StartupFailureTest, WithoutASoundDeviceTheGamePlaysOnSilentlyAfterTheMessage) {
  std::string path = Scenario();
  QuitSubsystem(SDL_INIT_AUDIO);
  functions_["Title"] = [] {};  // a title that returns ends the program normally
  int result;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "lumox-no-such-sound");
    result = RunTestPlay(path);
  }
  EXPECT_EQ(result, -1000);
  EXPECT_EQ(runs_["Title"], 1);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{kSoundLoadFailedText});
  const std::string& line = Boxes().Boxes()[0].line;
  EXPECT_EQ(line.rfind("lumox2run: " + Cp932ToUtf8(kSoundLoadFailedText) + " ", 0), 0u) << line;
  EXPECT_NE(line.find("lumox-no-such-sound"), std::string::npos) << line;
  EXPECT_FALSE(IsSoundOpen());
}

}  // namespace
