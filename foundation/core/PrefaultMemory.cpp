/*
 * Asks the kernel to map a large block's whole pages for writing; the result is ignored, as a page
 * left unmapped still faults in when written.
 */
#include "foundation/core/PrefaultMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void PrefaultForWriting(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const long pageSize = sysconf(_SC_PAGESIZE);
  constexpr std::uintptr_t kPages = 16;
  if (pageSize <= 0) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  if (bytes < kPages * page) return;
  const auto start = reinterpret_cast<std::uintptr_t>(memory);
  // Rounds inwards to whole pages: with 4096-byte pages, start 5000 gives 8192.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)memory;
  (void)bytes;
#endif
}
