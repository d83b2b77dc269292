/*
 * Parent and forked child share a pipe, and one byte on it tells how the write went: 1 from the
 * replaced fault call, 0 once the write has run to its end.
 */
#include "support/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

bool KillWriterAt(FileFaults faults, const std::function<void()>& write) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The child never returns into the test framework.
    close(fds[0]);
    const int out = fds[1];
    faults.call = [out] {
      const char stopped = 1;
      if (::write(out, &stopped, 1) != 1) _exit(1);
      for (;;) pause();
    };
    SetFileFaults(faults);
    write();
    const char finished = 0;
    _exit(::write(out, &finished, 1) == 1 ? 0 : 1);
  }
  // With this end left open, the read below would hang if the child died before sending its byte.
  close(fds[1]);
  char reached = 0;
  const bool answered = read(fds[0], &reached, 1) == 1;
  close(fds[0]);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return answered && reached == 1;
}
