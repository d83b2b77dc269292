#pragma once
// How much of the running thread's native stack is left: script calls are
// native recursion, so the interpreter stops a run before the stack
// overflows.

#include <cstddef>
#include <functional>

// The bytes between the caller's frame and the low end of the stack; a very
// large number when the bounds cannot be read.
std::size_t NativeStackLeft();

// Runs work on a thread of its own with a stack of size bytes and waits for
// it, so that deeply nested sources can be compiled without overflowing the
// caller's stack; an exception that work throws is thrown again here. The
// caller waits, so work sees and leaves the program state as if it ran on the
// caller's thread. Without such a thread, work runs on the caller's stack.
void RunOnLargeStack(std::size_t size, const std::function<void()>& work);
