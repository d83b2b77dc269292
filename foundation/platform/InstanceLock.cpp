#include "foundation/platform/InstanceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

int g_LockFd = -1;
std::string g_Suffix;
std::string g_FolderOverride;

// A folder that is ours alone: a real folder (not a link), owned by us and
// writable by nobody else.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's home from the password database: the program reads no
// environment variables.
std::string HomeFolder() {
  passwd entry;
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

// The per-user runtime folder when the system has one, else a folder of the
// program's own under the home.
std::string LockFolder() {
  if (!g_FolderOverride.empty()) return IsPrivateFolder(g_FolderOverride) ? g_FolderOverride : std::string();
  std::string runtime = "/run/user/" + std::to_string(getuid());
  if (IsPrivateFolder(runtime)) return runtime;
  std::string home = HomeFolder();
  if (home.empty()) return {};
  std::string own = home + "/.lumox2run";
  if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return IsPrivateFolder(own) ? own : std::string();
}

}  // namespace

std::string InstanceLockPath() {
  std::string folder = LockFolder();
  return folder.empty() ? std::string() : folder + "/lumox2run" + g_Suffix + ".lock";
}

bool AcquireInstanceLock() {
  if (g_LockFd >= 0) return true;
  std::string path = InstanceLockPath();
  if (path.empty()) return true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
  }
  g_LockFd = fd;
  return true;
}

void ReleaseInstanceLock() {
  if (g_LockFd < 0) return;
  close(g_LockFd);
  g_LockFd = -1;
}

void SetInstanceLockSuffix(const char* suffix) { g_Suffix = suffix ? suffix : ""; }

void SetInstanceLockFolder(const char* folder) { g_FolderOverride = folder ? folder : ""; }
