/*
 * Checks that a second copy of the program is refused while another holder has the lock, and that
 * the lock depends on the suffix and folder set for it. CLockHolder plays the other copy, and the
 * message box rig records what the user would have been told.
 */
#include "foundation/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PlatformRig.h"
#include "foundation/platform/MainWindow.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

namespace {

class InstanceLockTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ReleaseInstanceLock();
    // The process id keeps test runs going on side by side from refusing each other.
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

  // Ending the holder without a normal release stands in for a crash; the lock must then be free
  // to take.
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
  const std::filesystem::path lock = folder.Path() / ("lumox2run" + suffix_ + ".lock");
  EXPECT_TRUE(std::filesystem::exists(lock));
  // The refusal names the same file.
  EXPECT_EQ(InstanceLockPath(), lock.string());
  ReleaseInstanceLock();

  // A folder others may write to could hold a planted file: no lock is taken
  // there, and the program starts without one.
  TempDir shared;
  std::filesystem::permissions(shared.Path(), std::filesystem::perms::all);
  SetInstanceLockFolder(shared.Path().c_str());
  // True means the program may start, not that a lock is held: here nothing was created and the
  // path is empty.
  EXPECT_TRUE(AcquireInstanceLock());
  EXPECT_TRUE(std::filesystem::is_empty(shared.Path()));
  EXPECT_EQ(InstanceLockPath(), "");
}

}  // namespace
