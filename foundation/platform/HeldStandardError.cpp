/*
 * Points descriptor 2 at an unnamed file while the object holds it, keeping a duplicate of the
 * real one. Restore puts that back and either copies the held text to it or discards the text.
 */
#include "foundation/platform/HeldStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace {

// An unnamed file: nothing is left behind whatever becomes of the process.
int OpenUnnamedFile() {
  for (const char* folder : {"/tmp", "/var/tmp", "/dev/shm"}) {
    int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
  }
  return -1;
}

void CopyAll(int from, int to) {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) return;
    // A write may take fewer bytes than asked, so the rest is sent from where it stopped.
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
      if (put <= 0) return;
      done += put;
    }
  }
}

}  // namespace

CHeldStandardError::CHeldStandardError() {
  std::fflush(stderr);
  held_ = OpenUnnamedFile();
  if (held_ < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(held_);
    saved_ = held_ = -1;
  }
}

CHeldStandardError::~CHeldStandardError() { Release(); }

void CHeldStandardError::Release() { Restore(true); }

void CHeldStandardError::Drop() { Restore(false); }

void CHeldStandardError::Restore(bool pass) {
  // Negative once restored or when holding failed, so the destructor after Drop does nothing.
  if (held_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  // The file offset is shared with the redirected descriptor and stands after the last write,
  // hence the rewind.
  if (pass && lseek(held_, 0, SEEK_SET) == 0) CopyAll(held_, STDERR_FILENO);
  close(held_);
  saved_ = held_ = -1;
}
