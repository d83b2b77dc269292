#pragma once
// Ending the process goes through here, so that a test can observe "the
// program ends here" instead of losing its own process.

#include <functional>

// Ends the program with the given code (runs the exit hook when one is set;
// a hook that returns still ends the process).
[[noreturn]] void ExitProgram(int code);

// Sets the hook that ExitProgram calls first. A test's hook throws to unwind
// back into the test. An empty function removes it.
void SetExitHook(std::function<void(int)> hook);
