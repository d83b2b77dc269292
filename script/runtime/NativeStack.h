#pragma once
// How much of the running thread's native stack is left: script calls are
// native recursion, so the interpreter stops a run before the stack
// overflows.

#include <cstddef>
#include <cstdint>
#include <limits>

// The lowest usable stack address of the thread that asked first, read once;
// 0 when the bounds cannot be read.
std::uintptr_t ReadNativeStackLow(std::uintptr_t here);
inline constexpr std::uintptr_t kNativeStackLowUnknown = 1;
inline std::uintptr_t g_NativeStackLow = kNativeStackLowUnknown;

// The bytes between the caller's frame and the low end of the stack; a very
// large number when the bounds cannot be read. Inline: every script call asks.
inline std::size_t NativeStackLeft() {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (g_NativeStackLow == kNativeStackLowUnknown) [[unlikely]] g_NativeStackLow = ReadNativeStackLow(here);
  if (g_NativeStackLow == 0) return std::numeric_limits<std::size_t>::max();
  return here > g_NativeStackLow ? here - g_NativeStackLow : 0;
}
