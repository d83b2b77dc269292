#pragma once
// How much of the running thread's native stack is left: script calls are
// native recursion, so the interpreter stops a run before the stack
// overflows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

// The lowest usable stack address of the calling thread, read once per
// thread (while work runs on a fresh stack, that stack's); 0 when the bounds
// cannot be read. Until it is read it holds a value above every stack
// address, so that the one comparison of NativeStackShort sends the first
// call of each thread to read it.
std::uintptr_t ReadNativeStackLow(std::uintptr_t here);
inline constexpr std::uintptr_t kNativeStackLowUnread = std::numeric_limits<std::uintptr_t>::max() / 2;
inline thread_local std::uintptr_t g_NativeStackLow = kNativeStackLowUnread;

inline std::uintptr_t NativeStackLow(std::uintptr_t here) {
  if (g_NativeStackLow == kNativeStackLowUnread) [[unlikely]] g_NativeStackLow = ReadNativeStackLow(here);
  return g_NativeStackLow;
}

// The bytes between the caller's frame and the low end of the stack; a very
// large number when the bounds cannot be read.
inline std::size_t NativeStackLeft() {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  std::uintptr_t low = NativeStackLow(here);
  if (low == 0) return std::numeric_limits<std::size_t>::max();
  return here > low ? here - low : 0;
}

// Whether fewer than margin bytes are left below the caller's frame. Every
// script call asks, so the usual answer costs one comparison.
[[gnu::always_inline]] inline bool NativeStackShort(std::size_t margin) {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (here - margin >= g_NativeStackLow && here >= margin) [[likely]] return false;
  std::uintptr_t low = NativeStackLow(here);
  return low != 0 && (here < margin || here - margin < low);
}

// The stack of the thread that runs the game, and with it every script run:
// room for the deepest chain of calls a run may build (kMaxCallDepth) with
// the expressions around each call. Only the pages a run reaches are ever
// committed.
inline constexpr std::size_t kGameStackSize = std::size_t{512} << 20;

// Before an exception is thrown from deep in the stack: the address
// sanitizer clears the poison of the frames an exception leaves only while
// at most 64 MiB of stack is in use, and a run on the game's stack may throw
// from far deeper; frames built later over the stale poison would be
// reported as overflows. Nothing in other builds.
void ClearStackPoisonForThrow();

// Runs work on a stack of size bytes and waits for it, so that deeply nested
// sources can be compiled and deep script calls run without overflowing the
// caller's stack; an exception that work throws is thrown again here. A
// caller with size bytes of stack left runs work itself, with
// NativeStackLeft and NativeStackShort counting only those size bytes while
// it runs. Any other caller switches its own thread to a fresh stack of that
// size for the work, and back: starting a thread instead would turn on the C
// library's locks in every stdio call of every library for the rest of the
// run (the display's input method reads its tables a character at a time
// while the window opens). Either way work nests as deep, and sees and
// leaves the program state as on the caller's stack. Without a fresh stack
// to be had, work runs on the caller's. A program that ends through exit()
// while work runs on a fresh stack hides the caller's stack from the leak
// checker of the sanitizer builds, which then reports what only that stack
// held; the player ends through _exit, the tests by an exception.
void RunOnLargeStack(std::size_t size, const std::function<void()>& work);
