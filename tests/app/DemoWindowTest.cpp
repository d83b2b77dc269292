// The README's play command, as a new user meets it: the player in a real
// window on a private virtual X server, the demo written afresh, keys sent
// through the X server. The title must show, Z must bring its menu, and Up
// (to New Game) and Z the town. Every wait is bounded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/InstanceLock.h"
#include "support/TempDir.h"
#include "support/XServer.h"
#include "tools/lib/DemoScenario.h"

namespace {

using xserver::ChildProcess;

// Slow builds (the sanitizers) take a while to open the window.
constexpr double kShowLimitMs = 60000.0;

// The title menu's frame line and the two greens of the town's grass.
constexpr std::uint32_t kFrameLine = 0xE8E0C8;
constexpr std::uint32_t kGrass[] = {0x64A848, 0x4C8A34};

// The pixels of the colour in the top rows (all of them by default).
int Count(const CDib& screen, std::uint32_t colour, int rows = 480) {
  int n = 0;
  const int count = screen.GetWidth() * std::min(rows, screen.GetHeight());
  for (int i = 0; i < count; ++i) n += (screen.Pixels()[i] & 0xFFFFFF) == colour;
  return n;
}

// The title pictures are a sky over green hills; the window starts black.
bool ShowsTitlePicture(const CDib& screen) { return Count(screen, 0) < screen.GetWidth() * screen.GetHeight() / 2; }
// The menu stands at the top left; the compass window at the bottom left has
// the same frame.
bool ShowsTitleMenu(const CDib& screen) { return Count(screen, kFrameLine, 160) > 200; }
bool ShowsTown(const CDib& screen) { return Count(screen, kGrass[0]) + Count(screen, kGrass[1]) > 20000; }

// Screenshots until the test holds or the limit passes; the last one stays
// in screen.
template <class Test>
bool WaitFor(const std::string& display, CDib& screen, Test test) {
  for (double until = xserver::NowMs() + kShowLimitMs; xserver::NowMs() < until;) {
    xserver::SleepMs(250);
    if (xserver::TakeScreenshot(display, screen) && test(screen)) return true;
  }
  return false;
}

// Held for a few frames: a press and release between two polls of the game
// would not be seen. Both in one xdotool run, so that the hold stays 200 ms
// on a busy machine too: held through the menus' repeat delay (10 polls),
// one press would move the cursor several lines.
void SendKey(const std::string& display, const char* key) {
  const std::string command =
      "DISPLAY=" + display + " timeout 10 xdotool keydown " + key + " sleep 0.2 keyup " + key;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  xserver::SleepMs(200);
}

// The real player keeps to one running copy per user, through the user's own
// lock; another copy (a game left open, a check run by hand) would make it
// refuse to start. The rig puts the lock back after the test.
bool NoOtherPlayerRuns() {
  SetInstanceLockFolder(nullptr);
  SetInstanceLockSuffix("");
  const bool free = AcquireInstanceLock();
  ReleaseInstanceLock();
  return free;
}

pid_t StartPlayer(const std::string& display, const std::string& scenario) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(LUMOX_PLAYER, LUMOX_PLAYER, "DMXSP6PMS_KBFN", scenario.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(DemoWindowTest, TheTitleShowsAndNewGameOpensTheTown) {
  for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
    if (!xserver::OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
  }
  if (!NoOtherPlayerRuns()) GTEST_SKIP() << "another copy of the player is running: close it to run this check";
  TempDir dir;
  const std::string folder = (dir.Path() / "demo").string();
  std::string reason;
  ASSERT_TRUE(WriteDemoScenario(folder, &reason)) << reason;

  ChildProcess server;
  const std::string display = xserver::StartXvfb(server);
  ASSERT_FALSE(display.empty()) << "Xvfb did not report a display within 10 seconds";
  ChildProcess player(StartPlayer(display, folder + "/Main.lx2"));

  CDib screen;
  ASSERT_TRUE(WaitFor(display, screen, ShowsTitlePicture)) << "the title did not show";
  SendKey(display, "z");
  ASSERT_TRUE(WaitFor(display, screen, ShowsTitleMenu)) << "the title menu did not show after Z";
  // The menu takes keys once the title's pictures have settled.
  xserver::SleepMs(1000);
  SendKey(display, "Up");
  xserver::SleepMs(500);
  SendKey(display, "z");
  if (!WaitFor(display, screen, [](const CDib& s) { return ShowsTown(s) && !ShowsTitleMenu(s); })) {
    const std::string shot = (std::filesystem::temp_directory_path() / "demo-window-last.bmp").string();
    screen.SaveFile(shot.c_str());
    FAIL() << "New Game did not lead to the town; the last screen: " << shot;
  }
}

}  // namespace
