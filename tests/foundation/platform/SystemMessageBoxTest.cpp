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

namespace {

// (<chrono> does not build with the Shift-JIS execution character set.)
double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}
void SleepMs(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }
constexpr double kWaitLimitMs = 10000.0;
// The child's exit code when its box returned because of the quit signal.
constexpr int kClosedBySignal = 42;
constexpr int kReturnedOtherwise = 43;
constexpr const char* kExpectedPicture = LUMOX_TEST_DATA_DIR "/platform/system-message-box.bmp";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A process of the test's own that is ended (its whole group) whatever
// happens to the test.
class ChildProcess {
 public:
  ChildProcess() = default;
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Kill(); }
  void Adopt(pid_t pid) { pid_ = pid; }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Its exit status, or nothing when it does not end within the limit.
  std::optional<int> WaitForExit() {
    for (double until = NowMs() + kWaitLimitMs; NowMs() < until;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      SleepMs(20);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// Starts Xvfb on a display number of its own choosing (-displayfd), so that
// parallel tests never meet; the display's name, or "" when it did not start.
std::string StartXvfb(ChildProcess& server) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-br", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  server.Adopt(pid);
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  for (double until = NowMs() + kWaitLimitMs; NowMs() < until;) {
    if (poll(&ready, 1, 100) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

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

// The whole screen through xwd (32-bit TrueColor, as Xvfb's 24-bit screen).
bool TakeScreenshot(const std::string& display, CDib& picture) {
  std::string command = "timeout 10 xwd -root -silent -display " + display;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  if (pclose(pipe) != 0 || bytes.size() < 100) return false;
  auto field = [&](int index) {
    const unsigned char* p = bytes.data() + index * 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 4096 || height > 4096) return false;
  if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return false;
  if (!picture.Create(static_cast<int>(width), static_cast<int>(height))) return false;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = bytes.data() + start + y * bytesPerLine + x * 4;
      std::uint32_t value = byteOrder == 0 ? (p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0])
                                           : (static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      picture.Pixels()[y * width + x] = value & 0xFFFFFF;
    }
  }
  return true;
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

bool SamePicture(const CDib& a, const CDib& b) {
  if (!a.HasSize(b.GetWidth(), b.GetHeight())) return false;
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) {
      if ((a.Row(y)[x] & 0xFFFFFF) != (b.Row(y)[x] & 0xFFFFFF)) return false;
    }
  }
  return true;
}

TEST(SystemMessageBoxTest, JapaneseTextIsReadableAndAQuitSignalClosesTheBox) {
  if (!OnPath("Xvfb") || !OnPath("xwd")) {
    GTEST_SKIP() << "Xvfb or xwd is not installed (scripts/install-deps.sh installs xvfb and x11-apps): "
                    "the system message box on a real X server is not checked";
  }
  ChildProcess server;
  std::string display = StartXvfb(server);
  ASSERT_FALSE(display.empty()) << "Xvfb did not report a display within 10 seconds";

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) ShowBoxInChild(display, "\"Main.lx2\"\nファイルを開けません。");
  ChildProcess child(pid);

  // Screenshots until the box has been drawn and stays the same twice.
  CDib screen, box, previous;
  bool settled = false;
  for (double until = NowMs() + kWaitLimitMs; !settled && NowMs() < until;) {
    SleepMs(200);
    if (!TakeScreenshot(display, screen) || !CutOutBox(screen, box)) continue;
    settled = !previous.IsEmpty() && SamePicture(box, previous);
    if (!settled) {
      previous.Create(box.GetWidth(), box.GetHeight());
      std::copy(box.Pixels(), box.Pixels() + box.GetWidth() * box.GetHeight(), previous.Pixels());
    }
  }
  ASSERT_TRUE(settled) << "no message box appeared on " << display << " within 10 seconds";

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
  ASSERT_TRUE(code.has_value()) << "the box did not close within 10 seconds of SIGTERM";
  EXPECT_EQ(*code, kClosedBySignal);
}

}  // namespace
