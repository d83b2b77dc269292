/*
 * A forked child tries the lock, reports 1 or 0 through a pipe and then sleeps until it is killed.
 */
#include "support/LockHolder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/platform/InstanceLock.h"

CLockHolder::CLockHolder(std::optional<std::string> suffix) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    if (suffix) SetInstanceLockSuffix(suffix->c_str());
    char taken = AcquireInstanceLock() ? 1 : 0;
    if (write(fds[1], &taken, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(fds[1]);
  char taken = 0;
  taken_ = pid_ > 0 && read(fds[0], &taken, 1) == 1 && taken == 1;
  close(fds[0]);
}

void CLockHolder::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Waiting reaps the child, so it is gone on return; the -1 then turns the destructor's call into
  // a no-op.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}
