#pragma once
// A writer ended half-way as a crash or a power cut ends it: a forked child
// runs the write and is killed with SIGKILL at a chosen step of the file
// layer, so that nothing of the program runs after it.

#include <functional>

#include "foundation/core/FileStream.h"

// Runs write in a child that stops at the step faults.callAt names (the
// faults' call is replaced) and is killed there. True when the child reached
// the step; false when it finished without reaching it.
bool KillWriterAt(FileFaults faults, const std::function<void()>& write);
