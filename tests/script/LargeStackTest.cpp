// Work that needs a deep stack: a caller without the room runs it on a fresh
// stack of that size on its own thread; a caller with the room runs it on
// its own stack, held to the same depth. Either gets its stack bound back
// however the work ends.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "script/runtime/NativeStack.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct CWhereItRan {
  pthread_t thread;
  std::uintptr_t frame;
  std::size_t left;
};

CWhereItRan RunNeeding(std::size_t size) {
  CWhereItRan where{};
  RunOnLargeStack(size, [&] {
    where = {pthread_self(), reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)), NativeStackLeft()};
  });
  return where;
}

// The process's threads, as the kernel counts them.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

TEST(LargeStackTest, WorkRunsInPlaceOnlyWhereTheCallerHasTheRoom) {
  RunOnLargeStack(kGameStackSize, [] {
    const pthread_t game = pthread_self();
    const std::size_t before = NativeStackLeft();
    ASSERT_GT(before, 256 * kMiB);
    // In place, with no more than the size asked for below the caller.
    CWhereItRan small = RunNeeding(16 * kMiB);
    EXPECT_TRUE(pthread_equal(small.thread, game));
    EXPECT_LE(small.left, 16 * kMiB);
    EXPECT_GT(small.left, 15 * kMiB);
    EXPECT_EQ(NativeStackLeft(), before);
    // More than the game's stack has left: a fresh stack, outside the
    // game's, on the same thread.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    CWhereItRan large = RunNeeding(kGameStackSize);
    EXPECT_TRUE(pthread_equal(large.thread, game));
    EXPECT_TRUE(large.frame > here || large.frame < here - before);
    EXPECT_GT(large.left, kGameStackSize - kMiB);
    EXPECT_EQ(NativeStackLeft(), before);
  });
}

// The game's stack comes without a thread: a second thread would make the
// C library lock every stdio call of every library from then on.
TEST(LargeStackTest, NoThreadIsStarted) {
  const int threads = ThreadCount();
  ASSERT_GT(threads, 0);
  int during = 0;
  RunOnLargeStack(kGameStackSize, [&] { during = ThreadCount(); });
  EXPECT_EQ(during, threads);
}

TEST(LargeStackTest, AnExceptionReachesTheCallerAndTheBoundIsRestored) {
  RunOnLargeStack(kGameStackSize, [] {
    const std::size_t before = NativeStackLeft();
    for (std::size_t size : {16 * kMiB, kGameStackSize}) {
      SCOPED_TRACE(size);
      EXPECT_THROW(RunOnLargeStack(size, [] { throw std::runtime_error("deep"); }), std::runtime_error);
      EXPECT_EQ(NativeStackLeft(), before);
      EXPECT_FALSE(NativeStackShort(kMiB));
    }
  });
}

// Writes 64 KiB frames down to depth levels below the caller; the deepest
// frame's address. Allocated with alloca, which stays on the thread's stack
// also where AddressSanitizer moves fixed-size locals to a stack of its own.
[[gnu::noinline]] std::uintptr_t TouchStackDown(int depth) {
  constexpr std::size_t kFrame = 64 * 1024;
  auto* frame = static_cast<volatile char*>(__builtin_alloca(kFrame));
  for (std::size_t i = 0; i < kFrame; i += 4096) frame[i] = 1;
  if (depth == 0) return reinterpret_cast<std::uintptr_t>(frame);
  std::uintptr_t deepest = TouchStackDown(depth - 1);
  frame[0] = 2;
  return deepest;
}

bool PageResident(std::uintptr_t address) {
  const std::uintptr_t page = 4096;
  unsigned char resident = 0;
  void* start = reinterpret_cast<void*>(address & ~(page - 1));
  return mincore(start, page, &resident) == 0 && (resident & 1) != 0;
}

// The stack that work in place reached deep below the caller is no longer
// resident afterwards, as after a thread's end; what lies near the caller
// stays.
TEST(LargeStackTest, TheDeepStackWorkReachedInPlaceIsGivenBack) {
  RunOnLargeStack(kGameStackSize, [] {
    std::uintptr_t deep = 0, near = 0;
    // 32 MiB: under AddressSanitizer work runs in place only within 64 MiB
    // of the top of the stack.
    RunOnLargeStack(32 * kMiB, [&] {
      deep = TouchStackDown(128);
      near = TouchStackDown(2);
      EXPECT_TRUE(PageResident(deep));
    });
    EXPECT_FALSE(PageResident(deep));
    EXPECT_TRUE(PageResident(near));
  });
}

}  // namespace
