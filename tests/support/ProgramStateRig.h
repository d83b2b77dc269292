#pragma once
// Puts the program's process-wide state back after every test: the script
// engine's compiler and run-time globals, the cursor counter, every hook and
// seam a test may install, the settings, and the single-instance lock, which
// lives in a temporary folder of the test program's own. Tests then pass in
// any order and in one process, whatever an earlier test left behind
// (including one that failed half-way).

#include <gtest/gtest.h>

// Installs the listener that restores the state after each test, and moves
// the single-instance lock into a temporary folder that is removed when the
// test program ends. Called once by every test program's main, after
// InitGoogleTest.
void InstallProgramStateRig();

// The restoring itself (also run once before the first test).
void RestoreProgramState();
