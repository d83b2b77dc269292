#pragma once
// What runs when the main window is destroyed: the program's shutdown, which
// ends the process. Start-up installs the real one; until then a stand-in
// ends the program through ExitProgram. Either runs at most once, because two
// queued close requests can both reach the destroy handling.

#include <functional>

// Runs the shutdown entry (once; later calls return at once).
void RunShutdownEntry();

// Installs the entry; an empty function installs the stand-in. Either way the
// run-once guard starts afresh.
void SetShutdownEntry(std::function<void()> entry);
