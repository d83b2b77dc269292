#include "foundation/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PlatformRig.h"
#include "foundation/platform/MainWindow.h"
#include "support/TempDir.h"

namespace {

// Another running copy: a child process that takes the lock under the given
// suffix and holds it until it is killed.
class CLockHolder {
 public:
  explicit CLockHolder(const std::string& suffix) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      SetInstanceLockSuffix(suffix.c_str());
      char taken = AcquireInstanceLock() ? 1 : 0;
      if (write(fds[1], &taken, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(fds[1]);
    char taken = 0;
    taken_ = read(fds[0], &taken, 1) == 1 && taken == 1;
    close(fds[0]);
  }
  ~CLockHolder() { Kill(); }
  bool Taken() const { return taken_; }
  // Ends the child as a crash would: the lock is never given back by it.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};

class InstanceLockTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ReleaseInstanceLock();
    suffix_ = "-lock-test-" + std::to_string(getpid());
    SetInstanceLockSuffix(suffix_.c_str());
  }
  void TearDown() override {
    ReleaseInstanceLock();
    PlatformTest::TearDown();
  }
  std::string suffix_;
};

TEST_F(InstanceLockTest, SecondCopyIsRefusedAndACrashLeavesNoStaleLock) {
  CLockHolder other(suffix_);
  ASSERT_TRUE(other.Taken());

  EXPECT_FALSE(RegisterMainWindowClass(nullptr));
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().Boxes()[0].text, "二重起動は禁止です。");
  EXPECT_FALSE(Boxes().Boxes()[0].yesNo);

  other.Kill();
  EXPECT_TRUE(AcquireInstanceLock());
}

TEST_F(InstanceLockTest, DifferentSuffixesDoNotRefuseEachOther) {
  CLockHolder other(suffix_ + "-other");
  ASSERT_TRUE(other.Taken());
  EXPECT_TRUE(RegisterMainWindowClass(nullptr));
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(InstanceLockTest, TheLockLivesInTheFolderGivenAndOnlyInAPrivateOne) {
  TempDir folder;
  SetInstanceLockFolder(folder.Path().c_str());
  ASSERT_TRUE(AcquireInstanceLock());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / ("lumox2run" + suffix_ + ".lock")));
  ReleaseInstanceLock();

  // A folder others may write to could hold a planted file: no lock is taken
  // there, and the program starts without one.
  TempDir shared;
  std::filesystem::permissions(shared.Path(), std::filesystem::perms::all);
  SetInstanceLockFolder(shared.Path().c_str());
  EXPECT_TRUE(AcquireInstanceLock());
  EXPECT_TRUE(std::filesystem::is_empty(shared.Path()));
}

}  // namespace
