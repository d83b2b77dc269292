#pragma once
// The program's entry and its start-up steps. WinMain brings up the window,
// the platform services and the scenario in a fixed order, decides between
// normal play and test play, shows the start-up logo and enters the game-flow
// loop, which ends the process through Shutdown. Every start-up failure ends
// the process at once after its message, with kStartupFailedExitCode through
// ExitProgram, tearing nothing down and writing no file, so that whoever
// started the program can tell a failed start from a normal end (0).

#include <functional>
#include <string>

inline constexpr int kStartupFailedExitCode = 1;

// Returns only when the game-flow loop does (never in the program), with 0.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);

// Registers the built-ins, creates the script program and compiles the
// archive; false stops start-up.
bool InitScriptEngine();
// The sheets, the window skin, the chip sheets, the light circles, the game
// font and the compass window. Always true: missing pictures stay empty.
bool LoadGameResources();

// Tests: the program's folder in place of the running program's own (empty
// restores it), and the starting folder that a relative test-play path is
// taken against (empty: the process's current folder).
void SetExeDirectoryForTests(const std::string& folder);
void SetStartFolderForTests(const std::string& folder);
// Tests: called with the name of each start-up step as it begins
// ("LoadConfig", "PlayStartupLogo", "OpenScenario", "InitScriptEngine",
// "LoadGameResources", "Hold", "RunGame").
void SetStartupStepHook(std::function<void(const char*)> hook);
