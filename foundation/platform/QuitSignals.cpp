#include "foundation/platform/QuitSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

// Everything the handlers touch is a plain flag: a handler may interrupt the
// program anywhere, and may run on another thread than the main one.
enum : int { kIdle = 0, kRequested = 1, kTaken = 2 };
volatile std::sig_atomic_t g_State = kIdle;
volatile std::sig_atomic_t g_Signal = 0;
volatile std::sig_atomic_t g_BoxOpen = 0;
volatile std::sig_atomic_t g_BoxThread = 0;

void RealArm(unsigned seconds) { alarm(seconds); }

// The process ends without its shutdown: say so, since nothing was saved.
void RealEnd(int code) {
  static const char8_t kText[] = u8"強制終了しました（設定とセーブは保存していません）。\n";
  ssize_t ignored = write(STDERR_FILENO, kText, sizeof kText - 1);
  (void)ignored;
  _exit(code);
}

void (*g_Arm)(unsigned) = RealArm;
void (*g_End)(int) = RealEnd;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGALRM};
struct sigaction g_Previous[3];
bool g_Installed = false;

// Decimal digits of a non-negative number, without the library's formatting
// (not safe inside a handler).
char* AppendNumber(char* out, long value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// The box's library shows it from a child of the thread that asked for it;
// the kernel lists that thread's children. Only system calls here.
void EndBoxChildren() {
  char path[64] = "/proc/self/task/";
  char* end = AppendNumber(path + std::strlen(path), g_BoxThread);
  std::memcpy(end, "/children", sizeof "/children");
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char list[256];
  ssize_t length = read(fd, list, sizeof list - 1);
  close(fd);
  long pid = 0;
  for (ssize_t i = 0; i < length; ++i) {
    if (list[i] >= '0' && list[i] <= '9') {
      pid = pid * 10 + (list[i] - '0');
    } else {
      if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
      pid = 0;
    }
  }
}

void OnQuitSignal(int sig) {
  if (g_State != kIdle) {
    g_End(kSignalExitBase + sig);
    return;
  }
  g_Signal = sig;
  g_State = kRequested;
  g_Arm(kQuitWatchdogSeconds);
  if (g_BoxOpen) EndBoxChildren();
}

// The watchdog: the pump did not take the request in time.
void OnWatchdog(int) {
  if (g_State == kRequested) g_End(kSignalExitBase + g_Signal);
}

}  // namespace

void InstallQuitSignalHandlers() {
  if (g_Installed) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (int i = 0; i < 3; ++i) {
    struct sigaction action {};
    action.sa_handler = kHandledSignals[i] == SIGALRM ? OnWatchdog : OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : kHandledSignals) sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    sigaction(kHandledSignals[i], &action, &g_Previous[i]);
  }
  g_Installed = true;
}

void RemoveQuitSignalHandlers() {
  if (!g_Installed) return;
  for (int i = 0; i < 3; ++i) sigaction(kHandledSignals[i], &g_Previous[i], nullptr);
  g_Installed = false;
}

bool IsQuitRequested() { return g_State == kRequested; }

bool TakeQuitRequest() {
  if (g_State != kRequested) return false;
  g_State = kTaken;
  g_Arm(0);
  return true;
}

void SetSystemBoxOpen(bool open) {
  if (open) g_BoxThread = static_cast<std::sig_atomic_t>(syscall(SYS_gettid));
  g_BoxOpen = open ? 1 : 0;
}

void SetQuitWatchdogForTests(void (*arm)(unsigned)) { g_Arm = arm ? arm : RealArm; }
void SetImmediateEndForTests(void (*end)(int)) { g_End = end ? end : RealEnd; }

void ResetQuitRequestForTests() {
  g_State = kIdle;
  g_Signal = 0;
}
