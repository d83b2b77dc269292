#include "script/runtime/NativeStack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// The calling thread's own stack, as pthread_getattr_np describes it (also
// the main thread's); false when it cannot be read.
bool ReadThreadStack(std::uintptr_t& low, std::uintptr_t& top) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  void* base = nullptr;
  std::size_t size = 0;
  int got = pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  if (got != 0 || base == nullptr) return false;
  low = reinterpret_cast<std::uintptr_t>(base);
  top = low + size;
  return true;
}

// The lowest usable stack address, read once. When the thread's stack
// cannot be read, the limit of the stack size measured down from the first
// caller's frame stands in for it.
std::uintptr_t StackLow(std::uintptr_t here) {
  std::uintptr_t low = 0, top = 0;
  if (ReadThreadStack(low, top)) return low;
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < here) {
    return here - limit.rlim_cur;
  }
  return 0;
}

}  // namespace

std::uintptr_t ReadNativeStackLow(std::uintptr_t here) { return StackLow(here); }

namespace {

// The top of the fresh stack the calling thread runs work on, while it
// does; zero when it runs on its own stack.
thread_local std::uintptr_t g_SwitchedTop = 0;

// The top of the stack the caller runs on: the fresh stack's, or else the
// thread's own; 0 when it cannot be read.
[[maybe_unused]] std::uintptr_t CurrentStackTop() {
  if (g_SwitchedTop != 0) return g_SwitchedTop;
  std::uintptr_t low = 0, top = 0;
  return ReadThreadStack(low, top) ? top : 0;
}

}  // namespace

void ClearStackPoisonForThrow() {
#if defined(__SANITIZE_ADDRESS__)
  const std::uintptr_t top = CurrentStackTop();
  if (top == 0) return;
  // From a page below this frame to the top, as the sanitizer itself does.
  const std::uintptr_t page = 4096;
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t bottom = (here - page) & ~(page - 1);
  if (bottom < top) __asan_unpoison_memory_region(reinterpret_cast<void*>(bottom), top - bottom);
#endif
}

namespace {

// Whether the calling thread has size bytes of stack left below here, so
// that work can run on it as on a stack of its own. Under AddressSanitizer
// the exceptions work throws must also stay within 64 MiB of the top of the
// stack (see ClearStackPoisonForThrow), which a fresh stack of size bytes
// ensures by its size alone.
bool CallerHasRoom(std::uintptr_t here, std::size_t size) {
  // The process's first thread grows its stack on demand up to a limit that
  // may be unlimited, where the room measured is only the gap to the next
  // mapping; work runs in place only on a stack of a fixed size: a thread's,
  // or a fresh one the caller runs on.
  if (g_SwitchedTop == 0 && getpid() == static_cast<pid_t>(syscall(SYS_gettid))) return false;
  std::uintptr_t low = NativeStackLow(here);
  if (low == 0 || here < low || here - low < size) return false;
#if defined(__SANITIZE_ADDRESS__)
  const std::uintptr_t top = CurrentStackTop();
  if (top == 0 || top < here || top - here + size > (std::size_t{64} << 20)) return false;
#endif
  return true;
}

// The stack below the caller that stays mapped after work in place: what a
// usual compile reaches, and what the game's script runs reuse.
constexpr std::size_t kKeptStack = std::size_t{1} << 20;

// While it lives, the calling thread's stack ends size bytes below here as
// far as NativeStackLeft and NativeStackShort know, so that work nests as
// deep as on a fresh stack of that size (within the few kilobytes its own
// start takes). At its end the pages work reached beyond kKeptStack are
// given back, as unmapping a fresh stack gives back all of it: a deeply
// nested source would otherwise leave them resident for the rest of the
// game.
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

// A stack of size bytes mapped for work and unmapped after it: only the
// pages work reaches are ever committed, and the page below it is left
// inaccessible, so that an overflow the depth checks miss stops the program
// instead of writing over other memory.
class CFreshStack {
 public:
  explicit CFreshStack(std::size_t size) : mapped_(size + kGuard) {
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK;
    void* at = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, kFlags, -1, 0);
    if (at == MAP_FAILED) return;
    base_ = static_cast<char*>(at);
    if (mprotect(base_, kGuard, PROT_NONE) != 0) {
      munmap(base_, mapped_);
      base_ = nullptr;
    }
  }
  ~CFreshStack() {
    if (base_ != nullptr) munmap(base_, mapped_);
  }
  CFreshStack(const CFreshStack&) = delete;
  CFreshStack& operator=(const CFreshStack&) = delete;

  bool IsMapped() const { return base_ != nullptr; }
  char* Low() const { return base_ + kGuard; }
  std::size_t Size() const { return mapped_ - kGuard; }

 private:
  static constexpr std::size_t kGuard = 4096;
  std::size_t mapped_;
  char* base_ = nullptr;
};

// What the caller hands to the work on the fresh stack, and what comes back.
struct CSwitchWork {
  const std::function<void()>* work;
  std::exception_ptr failure;
  ucontext_t caller;
#if defined(__SANITIZE_ADDRESS__)
  void* callerFakeStack = nullptr;
  const void* callerBottom = nullptr;
  std::size_t callerSize = 0;
#endif
#if defined(__SANITIZE_THREAD__)
  void* callerFiber = nullptr;
#endif
};
thread_local CSwitchWork* g_SwitchWork = nullptr;

// Where the fresh stack begins. An exception never leaves it: it goes back
// to the caller's stack as a value. It never returns: a return would run
// its exit hooks (the thread sanitizer's) after the switch back, on the
// caller's books.
void RunSwitchedWork() {
  CSwitchWork* job = g_SwitchWork;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(nullptr, &job->callerBottom, &job->callerSize);
#endif
  try {
    (*job->work)();
  } catch (...) {
    job->failure = std::current_exception();
  }
#if defined(__SANITIZE_ADDRESS__)
  // No fake stack to keep: this stack is not switched to again.
  __sanitizer_start_switch_fiber(nullptr, job->callerBottom, job->callerSize);
#endif
#if defined(__SANITIZE_THREAD__)
  __tsan_switch_to_fiber(job->callerFiber, 0);
#endif
  setcontext(&job->caller);
}

// Runs work on a fresh stack of size bytes on the calling thread; false
// when no such stack can be had.
bool RunOnFreshStack(std::size_t size, const std::function<void()>& work) {
  CFreshStack stack(size);
  if (!stack.IsMapped()) return false;
  CSwitchWork job{&work, nullptr, {}};
  ucontext_t context;
  if (getcontext(&context) != 0) return false;
  context.uc_stack.ss_sp = stack.Low();
  context.uc_stack.ss_size = stack.Size();
  context.uc_link = &job.caller;
  makecontext(&context, RunSwitchedWork, 0);

  const std::uintptr_t savedTop = g_SwitchedTop;
  const std::uintptr_t savedLow = g_NativeStackLow;
  CSwitchWork* const savedWork = g_SwitchWork;
  const auto low = reinterpret_cast<std::uintptr_t>(stack.Low());
  g_SwitchedTop = low + stack.Size();
  g_NativeStackLow = low;
  g_SwitchWork = &job;
#if defined(__SANITIZE_THREAD__)
  job.callerFiber = __tsan_get_current_fiber();
  void* fiber = __tsan_create_fiber(0);
  __tsan_switch_to_fiber(fiber, 0);
#endif
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_start_switch_fiber(&job.callerFakeStack, stack.Low(), stack.Size());
#endif
  // It fails only when the signal mask cannot be read or set, which these
  // arguments rule out; the sanitizers' books could not be put right after
  // a switch that did not happen.
  if (swapcontext(&job.caller, &context) != 0) {
    std::perror("lumox2run: cannot switch to a stack of its own");
    std::abort();
  }
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(job.callerFakeStack, nullptr, nullptr);
#endif
#if defined(__SANITIZE_THREAD__)
  __tsan_destroy_fiber(fiber);
#endif
  g_SwitchWork = savedWork;
  g_NativeStackLow = savedLow;
  g_SwitchedTop = savedTop;
  if (job.failure) std::rethrow_exception(job.failure);
  return true;
}

}  // namespace

void RunOnLargeStack(std::size_t size, const std::function<void()>& work) {
  // A caller that has the room itself (the game compiling the program in
  // normal play) runs work in place: a fresh stack is touched page by page,
  // which costs more than a small program's whole compile.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (CallerHasRoom(here, size)) {
    CStackBound bound(here, size);
    work();
    return;
  }
  if (!RunOnFreshStack(size, work)) work();
}
