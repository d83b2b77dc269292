#pragma once
// A private virtual X server for the tests that check what a real window
// shows: the server started on a display number of its own choosing, child
// processes that are always ended, and screenshots through xwd. Every wait is
// bounded, so a window that never shows fails its test instead of hanging it.

#include <sys/types.h>

#include <optional>
#include <string>

class CDib;

namespace xserver {

// How long any wait on the X server and the programs on it may take: far
// above need (a few seconds), so that a machine busy with builds never fails
// a check that would pass.
constexpr double kWaitLimitMs = 60000.0;

// Monotonic milliseconds (<chrono> does not build with the Shift-JIS
// execution character set).
double NowMs();
void SleepMs(int ms);

// A shell command ended should it outlast the wait limit.
std::string WithinWaitLimit(const std::string& command);

// Whether the program is found on the PATH.
bool OnPath(const std::string& program);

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
  void Kill();
  // Its exit status, or nothing when it does not end within limitMs.
  std::optional<int> WaitForExit(double limitMs = kWaitLimitMs);

 private:
  pid_t pid_ = -1;
};

// Starts Xvfb (640 x 480, 24 bits) on a display number of its own choosing,
// so that parallel tests never meet; the display's name, or "" when it did
// not start within the wait limit.
std::string StartXvfb(ChildProcess& server);

// The whole screen through xwd; false when it could not be taken.
bool TakeScreenshot(const std::string& display, CDib& picture);

bool SamePicture(const CDib& a, const CDib& b);

}  // namespace xserver
