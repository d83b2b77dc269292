#pragma once
// SIGINT and SIGTERM ask the program to end. The first one is a request that
// the message pump carries out through the program's normal shutdown, as if
// the main window had been closed, so the settings and saves are written.
// A second one ends the process at once, and so does the first one when the
// program has not reached its pump within three seconds (a script that never
// yields). A system message box that is open when the request comes is
// closed, and no further box opens until the pump has taken the request:
// texts go to standard error and questions answer No.

// Installs the handlers of SIGINT, SIGTERM and the watchdog's SIGALRM, and
// keeps SDL from installing its own. Call before the platform starts.
void InstallQuitSignalHandlers();
// Puts back the handlers that were there before (tests).
void RemoveQuitSignalHandlers();

// A signal asked the program to end and the pump has not taken it yet.
bool IsQuitRequested();
// The pump takes the request: true once per request; stops the watchdog.
bool TakeQuitRequest();

// Around a system message box, which its library shows from a child
// process: a request that comes while it is open ends that child, so that
// the box returns.
void SetSystemBoxOpen(bool open);

// The exit code of a process ended by a signal, as the shells count it.
inline constexpr int kSignalExitBase = 128;
inline constexpr unsigned kQuitWatchdogSeconds = 3;

// Tests: what arms (seconds) or stops (0) the watchdog in place of alarm(),
// and what ends the process at once in place of _exit(code). Both are
// called from the signal handler. Null restores the real ones.
void SetQuitWatchdogForTests(void (*arm)(unsigned seconds));
void SetImmediateEndForTests(void (*end)(int code));
// Tests: forget any request, as if no signal had come.
void ResetQuitRequestForTests();
