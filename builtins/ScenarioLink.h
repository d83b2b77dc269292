#pragma once
// What the built-ins read of the open scenario, with the values they use
// while none is open (tests, and the start-up before the scenario opens).

#include <string>

namespace builtins {

// The caption text; "" without a scenario.
const char* ScenarioCaption();
// The title that keys the scrambled pictures; "" without a scenario.
const char* ScenarioKeyTitle();
// The name of the scenario's game-over function; "" for none.
const char* GameOverFunctionName();
// The scenario folder with a trailing separator; empty without a scenario.
std::string ScenarioDir();
// The full path of the scenario data file; "" without a scenario.
const char* ScenarioFilePath();

// Runs a void function without parameters of the compiled program, through
// the program's own entry (which reports why it cannot); false when it did
// not run or there is no program.
bool RunScenarioFunction(const char* name);

}  // namespace builtins
