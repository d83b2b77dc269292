#include "script/runtime/NativeStack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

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

void ClearStackPoisonForThrow() {
#if defined(__SANITIZE_ADDRESS__)
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* base = nullptr;
  std::size_t size = 0;
  int got = pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  if (got != 0 || base == nullptr) return;
  // From a page below this frame to the top, as the sanitizer itself does.
  const std::uintptr_t page = 4096;
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(base) + size;
  const std::uintptr_t bottom = (here - page) & ~(page - 1);
  if (bottom < top) __asan_unpoison_memory_region(reinterpret_cast<void*>(bottom), top - bottom);
#endif
}

namespace {

struct CStackWork {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* RunStackWork(void* argument) {
  auto* job = static_cast<CStackWork*>(argument);
  try {
    (*job->work)();
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

// Whether the calling thread has size bytes of stack left below here, so
// that work can run on it as on a thread of its own. Under AddressSanitizer
// the exceptions work throws must also stay within 64 MiB of the top of the
// stack (see ClearStackPoisonForThrow), which a thread of size bytes ensures
// by its size alone.
bool CallerHasRoom(std::uintptr_t here, std::size_t size) {
  // The process's first thread grows its stack on demand up to a limit that
  // may be unlimited, where the room measured is only the gap to the next
  // mapping; work runs in place only on a thread's stack of a fixed size.
  if (getpid() == static_cast<pid_t>(syscall(SYS_gettid))) return false;
  std::uintptr_t low = NativeStackLow(here);
  if (low == 0 || here < low || here - low < size) return false;
#if defined(__SANITIZE_ADDRESS__)
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  void* base = nullptr;
  std::size_t stackSize = 0;
  int got = pthread_attr_getstack(&attr, &base, &stackSize);
  pthread_attr_destroy(&attr);
  const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(base) + stackSize;
  if (got != 0 || base == nullptr || top < here || top - here + size > (std::size_t{64} << 20)) return false;
#endif
  return true;
}

// The stack below the caller that stays mapped after work in place: what a
// usual compile reaches, and what the game's script runs reuse.
constexpr std::size_t kKeptStack = std::size_t{1} << 20;

// While it lives, the calling thread's stack ends size bytes below here as
// far as NativeStackLeft and NativeStackShort know, so that work nests as
// deep as on a thread with a stack of that size (within the few kilobytes
// such a thread's own start takes). At its end the pages work reached
// beyond kKeptStack are given back, as the thread's exit gave back its
// whole stack: a deeply nested source would otherwise leave them resident
// for the rest of the game.
class CStackBound {
 public:
  CStackBound(std::uintptr_t here, std::size_t size)
      : here_(here), size_(size), saved_(NativeStackLow(here)) {
    g_NativeStackLow = here - size;
  }
  ~CStackBound() {
    g_NativeStackLow = saved_;
    if (size_ <= kKeptStack) return;
    const std::uintptr_t page = 4096;
    const std::uintptr_t low = (here_ - size_ + page - 1) & ~(page - 1);
    const std::uintptr_t high = (here_ - kKeptStack) & ~(page - 1);
    if (low < high) madvise(reinterpret_cast<void*>(low), high - low, MADV_DONTNEED);
  }
  CStackBound(const CStackBound&) = delete;
  CStackBound& operator=(const CStackBound&) = delete;

 private:
  std::uintptr_t here_;
  std::size_t size_;
  std::uintptr_t saved_;
};

}  // namespace

void RunOnLargeStack(std::size_t size, const std::function<void()>& work) {
  // A caller that has the room itself (the game's thread compiling the
  // program) runs work in place: a thread costs its creation and its join,
  // and it would touch a fresh stack and a fresh heap arena page by page,
  // which costs more than a small program's whole compile.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (CallerHasRoom(here, size)) {
    CStackBound bound(here, size);
    work();
    return;
  }
  CStackWork job{&work, nullptr};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0;
  if (started) {
    started = pthread_attr_setstacksize(&attr, size) == 0 && pthread_create(&thread, &attr, RunStackWork, &job) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started) {
    work();
    return;
  }
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}
