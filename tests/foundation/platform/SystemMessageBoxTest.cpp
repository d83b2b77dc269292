// The real system message box on a real (virtual) X server: its Japanese
// text must come out readable, which needs the X server's core fonts, and a
// quit signal must close it. The box is shown by a child process on a private
// Xvfb server; a screenshot taken with xwd is compared with the expected
// picture. Every wait is bounded, so a box that never shows or never closes
// fails the test instead of hanging it.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <ctime>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/QuitSignals.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace {

using namespace xserver;

// The child's exit code when its box returned because of the quit signal.
constexpr int kClosedBySignal = 42;
constexpr int kReturnedOtherwise = 43;
constexpr const char* kExpectedPicture = LUMOX_TEST_DATA_DIR "/platform/system-message-box.bmp";

// The child: the real box, no test sink, the program's quit handlers. SDL
// falls back to a zenity box when its own is closed; without zenity on the
// PATH that fallback fails at once.
[[noreturn]] void ShowBoxInChild(const std::string& display, const char* text) {
  setpgid(0, 0);
  // Earlier tests' dummy windows would own the box and keep it from X.
  while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("PATH", "/nonexistent", 1);
  // A terminal without a UTF-8 locale, which once left the Japanese line blank.
  setenv("LC_ALL", "C", 1);
  // The text of the closed box also goes to standard error; not into the log.
  int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, STDERR_FILENO);
  SetMessageBoxSink(nullptr);
  SetImmediateEndForTests(nullptr);
  SetQuitWatchdogForTests(nullptr);
  InstallQuitSignalHandlers();
  ErrorBox("%s", text);
  _exit(IsQuitRequested() ? kClosedBySignal : kReturnedOtherwise);
}

// The smallest rectangle around everything that is not the black root, cut
// out; false while the screen is all black.
bool CutOutBox(const CDib& screen, CDib& box) {
  int left = screen.GetWidth(), top = screen.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < screen.GetHeight(); ++y) {
    for (int x = 0; x < screen.GetWidth(); ++x) {
      if ((screen.Row(y)[x] & 0xFFFFFF) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0 || !box.Create(right - left + 1, bottom - top + 1)) return false;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) box.Pixels()[(y - top) * box.GetWidth() + x - left] = screen.Row(y)[x];
  }
  return true;
}

TEST(MessageBoxOnXvfbTest, JapaneseTextIsReadableAndAQuitSignalClosesTheBox) {
  if (!OnPath("Xvfb") || !OnPath("xwd")) {
    GTEST_SKIP() << "Xvfb or xwd is not installed (scripts/install-deps.sh installs xvfb and x11-apps): "
                    "the system message box on a real X server is not checked";
  }
  ChildProcess server;
  std::string display = StartXvfb(server);
  ASSERT_FALSE(display.empty()) << "Xvfb did not report a display within a minute";

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) ShowBoxInChild(display, "\"Main.lx2\"\nファイルを開けません。");
  ChildProcess child(pid);

  // Screenshots until the box has been drawn and stays the same twice.
  CDib screen, box, previous;
  bool settled = false;
  for (double until = NowMs() + kWaitLimitMs; !settled && NowMs() < until;) {
    xserver::SleepMs(200);
    if (!TakeScreenshot(display, screen) || !CutOutBox(screen, box)) continue;
    settled = !previous.IsEmpty() && SamePicture(box, previous);
    if (!settled) {
      previous.Create(box.GetWidth(), box.GetHeight());
      std::copy(box.Pixels(), box.Pixels() + box.GetWidth() * box.GetHeight(), previous.Pixels());
    }
  }
  ASSERT_TRUE(settled) << "no message box appeared on " << display << " within a minute";

  CDib expected;
  if (!expected.LoadFile(kExpectedPicture) || !SamePicture(box, expected)) {
    std::string actual = (std::filesystem::temp_directory_path() / "system-message-box-actual.bmp").string();
    box.SaveFile(actual.c_str());
    ADD_FAILURE() << "the message box differs from " << kExpectedPicture << " (missing X fonts draw Japanese "
                  << "texts garbled: apt-get install xfonts-base xfonts-intl-japanese); what was shown: " << actual;
  }

  // Ctrl+C in the terminal, or SIGTERM: the box closes and ErrorBox returns.
  kill(child.Pid(), SIGTERM);
  std::optional<int> code = child.WaitForExit();
  ASSERT_TRUE(code.has_value()) << "the box did not close within a minute of SIGTERM";
  EXPECT_EQ(*code, kClosedBySignal);
}

}  // namespace
