#include "foundation/platform/QuitSignals.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "PlatformRig.h"
#include "foundation/core/CString.h"
#include "foundation/platform/InputDialog.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/ShutdownEntry.h"
#include "foundation/platform/WindowEvents.h"

namespace {

// What the handlers did in place of arming the real alarm and ending the
// process: plain globals, since a handler reaches no test object.
std::vector<unsigned> g_Watchdog;
std::vector<int> g_Ends;

class QuitSignalsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    g_Watchdog.clear();
    g_Ends.clear();
    SetQuitWatchdogForTests([](unsigned seconds) { g_Watchdog.push_back(seconds); });
    SetImmediateEndForTests([](int code) { g_Ends.push_back(code); });
    InstallQuitSignalHandlers();
  }
  void TearDown() override {
    RemoveQuitSignalHandlers();
    ResetQuitRequestForTests();
    SetQuitWatchdogForTests(nullptr);
    SetImmediateEndForTests(nullptr);
    SetShutdownEntry({});
    PlatformTest::TearDown();
  }
};

// Each step raises a signal, or ("take") lets the pump take the request.
struct SignalCase {
  const char* name;
  std::vector<int> steps;  // signal numbers, or 0 for the pump taking the request
  std::vector<unsigned> watchdog;
  std::vector<int> ends;
  bool pending;  // a request waits for the pump afterwards
};

TEST_F(QuitSignalsTest, TheFirstSignalAsksTheSecondOrTheWatchdogEndsAtOnce) {
  const SignalCase cases[] = {
      {"one SIGTERM asks", {SIGTERM}, {3}, {}, true},
      {"one SIGINT asks", {SIGINT}, {3}, {}, true},
      {"a second signal ends at once", {SIGINT, SIGTERM}, {3}, {128 + SIGTERM}, true},
      {"the watchdog ends a program that never pumps", {SIGTERM, SIGALRM}, {3}, {128 + SIGTERM}, true},
      {"taken in time, the watchdog stops", {SIGINT, 0, SIGALRM}, {3, 0}, {}, false},
      {"a signal during the shutdown ends at once", {SIGINT, 0, SIGINT}, {3, 0}, {128 + SIGINT}, false},
      {"an alarm without a request does nothing", {SIGALRM}, {}, {}, false},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int step : c.steps) {
      if (step == 0) {
        EXPECT_TRUE(TakeQuitRequest());
        EXPECT_FALSE(TakeQuitRequest());
      } else {
        std::raise(step);
      }
    }
    EXPECT_EQ(g_Watchdog, c.watchdog);
    EXPECT_EQ(g_Ends, c.ends);
    EXPECT_EQ(IsQuitRequested(), c.pending);
    ResetQuitRequestForTests();
    g_Watchdog.clear();
    g_Ends.clear();
  }
}

TEST_F(QuitSignalsTest, ThePumpRunsTheShutdownEntryOnceForARequest) {
  int shutdowns = 0;
  SetShutdownEntry([&] { ++shutdowns; });
  PeekAllMessage();
  EXPECT_EQ(shutdowns, 0);
  std::raise(SIGTERM);
  PeekAllMessage();
  EXPECT_EQ(shutdowns, 1);
  EXPECT_FALSE(IsQuitRequested());
  EXPECT_EQ(g_Watchdog, (std::vector<unsigned>{3, 0}));
}

TEST_F(QuitSignalsTest, TheHandlersThatWereThereBeforeComeBack) {
  RemoveQuitSignalHandlers();
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  void (*installed)(int) = action.sa_handler;
  InstallQuitSignalHandlers();
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_NE(action.sa_handler, installed);
  RemoveQuitSignalHandlers();
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, installed);
  InstallQuitSignalHandlers();
}

TEST_F(QuitSignalsTest, ASignalCancelsTheTextInputDialogAndLeavesTheQuitForThePump) {
  ASSERT_TRUE(RegisterMainWindowClass(nullptr));
  auto main = std::make_unique<CMainWindow>(nullptr, "");
  auto dialog = std::make_unique<CInputDialog>(nullptr, main.get(), "質問", 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  PushText(dialog->GetSdlWindowId(), "abc");
  PushText(dialog->GetSdlWindowId(), "d");
  int waits = 0;
  SetWaitEventHook([&](SDL_Event* event) {
    // The signal comes while the player is typing; the dialog must not wait
    // for another event after it.
    if (++waits == 2) std::raise(SIGINT);
    if (SDL_PollEvent(event)) return true;
    throw ScriptExhausted();
  });
  CString result("old");
  EXPECT_FALSE(dialog->DoModal("名前は？", &result));
  SetWaitEventHook({});
  EXPECT_STREQ(result.GetText(), "old");
  EXPECT_TRUE(main->IsEnabled());
  // The quit event waits in the queue, and the request for the pump.
  SDL_Event event;
  ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
  EXPECT_TRUE(IsQuitRequested());
  int shutdowns = 0;
  SetShutdownEntry([&] { ++shutdowns; });
  PeekAllMessage();
  EXPECT_EQ(shutdowns, 1);
  dialog.reset();
  main.reset();
}

// The real watchdog and the real ending, in a child process: a program that
// never reaches its pump after a signal (a script in `while (1) {}`).
struct RealEndCase {
  const char* name;
  int signals;         // how many SIGTERMs the child raises before it spins
  int code;            // its exit code
  double minSeconds;   // how long it must have lived
  double maxSeconds;
};

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1.0e9;
}

TEST_F(QuitSignalsTest, AProgramThatNeverPumpsIsEndedByTheWatchdogOrASecondSignal) {
  const RealEndCase cases[] = {
      {"the watchdog after three seconds", 1, 128 + SIGTERM, 2.5, 8.0},
      {"a second signal at once", 2, 128 + SIGTERM, 0.0, 2.0},
  };
  for (const RealEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    double start = MonotonicSeconds();
    pid_t pid = fork();
    if (pid == 0) {
      SetQuitWatchdogForTests(nullptr);
      SetImmediateEndForTests(nullptr);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDERR_FILENO);
      for (int i = 0; i < c.signals; ++i) std::raise(SIGTERM);
      // Never yields; gives up by itself after 20 seconds.
      while (MonotonicSeconds() - start < 20.0) {
      }
      _exit(0);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    while (!ended && MonotonicSeconds() - start < 10.0) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) usleep(20000);
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      FAIL() << "the child did not end within 10 seconds";
    }
    double lived = MonotonicSeconds() - start;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_GE(lived, c.minSeconds);
    EXPECT_LE(lived, c.maxSeconds);
  }
}

// Sends SIGTERM to the process after a short while, from a thread of its own,
// as a terminal would while the dialog waits for the player. Should the
// dialog not notice, a quit event ends it after all, and the test fails.
struct DelayedSignal {
  pthread_t thread{};
  std::atomic<bool> dialogDone{false};
  std::atomic<bool> rescued{false};

  static void* Run(void* self) {
    auto* me = static_cast<DelayedSignal*>(self);
    usleep(200 * 1000);
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 250 && !me->dialogDone; ++i) usleep(20 * 1000);
    if (!me->dialogDone) {
      me->rescued = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return nullptr;
  }
};

TEST_F(QuitSignalsTest, ASignalReachesTheDialogWhileItWaitsForEvents) {
  ASSERT_TRUE(RegisterMainWindowClass(nullptr));
  auto main = std::make_unique<CMainWindow>(nullptr, "");
  auto dialog = std::make_unique<CInputDialog>(nullptr, main.get(), "質問", 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The handler may run on the sending thread: block the signal there.
  sigset_t term, previous;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &previous);
  DelayedSignal sender;
  ASSERT_EQ(pthread_create(&sender.thread, nullptr, &DelayedSignal::Run, &sender), 0);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  CString result("old");
  EXPECT_FALSE(dialog->DoModal("名前は？", &result));
  sender.dialogDone = true;
  pthread_join(sender.thread, nullptr);
  EXPECT_FALSE(sender.rescued);
  EXPECT_TRUE(IsQuitRequested());
  dialog.reset();
  main.reset();
}

}  // namespace
