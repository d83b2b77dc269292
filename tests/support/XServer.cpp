/*
 * Starts a virtual X server and captures what it shows. StartXvfb forks the server, hands its pid
 * to a ChildProcess and reads the display number from a pipe. The resulting name goes to
 * TakeScreenshot, which decodes an xwd dump into a CDib that SamePicture can compare. Waits run
 * against NowMs deadlines or under the timeout command.
 */
#include "support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "foundation/graphics/Dib.h"

namespace xserver {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

void SleepMs(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

std::string WithinWaitLimit(const std::string& command) {
  return "timeout " + std::to_string(static_cast<int>(kWaitLimitMs / 1000)) + " " + command;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    // The last folder has no colon after it, so end becomes the length and start then passes it:
    // for "/bin:/usr" start goes 0, 5, 10 and the loop ends.
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  // A negative pid signals the whole process group; the second kill reaches a child that never
  // became a group leader.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<int> ChildProcess::WaitForExit(double limitMs) {
  for (double until = NowMs() + limitMs; NowMs() < until;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the pid may be reused by the system, so Kill must not signal it.
      pid_ = -1;
      // An end by signal is reported as shells do: SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    SleepMs(20);
  }
  return std::nullopt;
}

std::string StartXvfb(ChildProcess& server) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // Its own group lets Kill end the server with its children and leave the test program alone.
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
    // Short polls of 100 ms let the loop check its deadline even when the server stays silent.
    if (poll(&ready, 1, 100) <= 0) continue;
    char c;
    // Xvfb ends the number with a newline: "99\n" gives ":99", while end of file before any digit
    // gives "".
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

// xwd writes a 32-bit TrueColor picture for Xvfb's 24-bit screen.
bool TakeScreenshot(const std::string& display, CDib& picture) {
  std::string command = WithinWaitLimit("xwd -root -silent -display " + display);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  if (pclose(pipe) != 0 || bytes.size() < 100) return false;
  // The xwd header is made of big-endian 32-bit words, joined byte by byte so that the host's
  // order does not matter.
  auto field = [&](int index) {
    const unsigned char* p = bytes.data() + index * 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  // Pixels follow the header and a colour table of 12 bytes an entry.
  const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 4096 || height > 4096) return false;
  if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return false;
  if (!picture.Create(static_cast<int>(width), static_cast<int>(height))) return false;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = bytes.data() + start + y * bytesPerLine + x * 4;
      // Byte order 0 means lowest byte first: bytes 30 20 10 00 (hex) become 0x102030. The mask
      // below drops the unused top byte.
      std::uint32_t value = byteOrder == 0 ? (p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0])
                                           : (static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      picture.Pixels()[y * width + x] = value & 0xFFFFFF;
    }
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

}  // namespace xserver
