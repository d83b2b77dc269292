/*
 * Opens regular files for reading and measures them by seeking to the end and back.
 */
#include "foundation/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

std::FILE* OpenRegularFile(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* f = nullptr;
  // Checked on the open descriptor, so the file tested is the one read. On success the stream owns
  // the descriptor.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

long FileSize(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f);
  if (size < 0 || size > INT_MAX) return -1;
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return size;
}
