#include "script/runtime/NativeStack.h"

#include <pthread.h>
#include <sys/resource.h>

#include <cstdint>
#include <limits>

namespace {

// The lowest usable stack address, read once. pthread_getattr_np also
// describes the main thread's stack; when it fails, the limit of the stack
// size measured down from the first caller's frame stands in for it.
std::uintptr_t StackLow(std::uintptr_t here) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* base = nullptr;
    std::size_t size = 0;
    int got = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    if (got == 0 && base != nullptr) return reinterpret_cast<std::uintptr_t>(base);
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < here) {
    return here - limit.rlim_cur;
  }
  return 0;
}

}  // namespace

std::uintptr_t ReadNativeStackLow(std::uintptr_t here) { return StackLow(here); }
