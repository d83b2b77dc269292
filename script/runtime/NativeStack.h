#pragma once
// How much of the running thread's native stack is left: script calls are
// native recursion, so the interpreter stops a run before the stack
// overflows.

#include <cstddef>

// The bytes between the caller's frame and the low end of the stack; a very
// large number when the bounds cannot be read.
std::size_t NativeStackLeft();
