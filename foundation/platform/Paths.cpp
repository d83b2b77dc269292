/*
 * Finds the running program's folder through /proc and cuts a path back to its last separator.
 */
#include "foundation/platform/Paths.h"

#include <unistd.h>

#include <cstring>

#include "foundation/core/Cp932.h"

void StripFileName(char* path) {
  char* p = path + std::strlen(path);
  while (p > path) {
    char* prev = PrevChar(path, p);
    if (prev == path) break;
    if (*prev == '\\' || *prev == '/') break;
    std::memset(prev, 0, p - prev);
    p = prev;
  }
}

void GetExeDirectory(char* buffer, std::size_t size) {
  if (size == 0) return;
  ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
  // readlink adds no terminator, and its -1 on failure becomes an empty string here.
  buffer[n > 0 ? n : 0] = '\0';
  StripFileName(buffer);
}
