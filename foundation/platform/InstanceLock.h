#pragma once
#include <string>

// One running copy per user. The lock is an advisory lock on a file in a
// folder that only the user can write; the kernel drops it when the process
// ends, so a crash never blocks the next start.

// Takes the lock; false when another process of the same user holds it.
// When no private folder can be had, the program starts without a lock.
bool AcquireInstanceLock();

// Where the lock lives (its file), so that a refused start can say which
// file the running copy holds; "" when there is no private folder for it.
// The lock's own folder lies in the user's runtime folder, /run/user/<uid>,
// and else in ~/.lumox2run; scripts/play-checks.sh looks in the same places.
std::string InstanceLockPath();

// Gives the lock back (tests; the program keeps it until it ends).
void ReleaseInstanceLock();

// Appended to the lock's name, so that tests running side by side do not
// refuse each other.
void SetInstanceLockSuffix(const char* suffix);

// Tests: keep the lock in this folder (which must be private to the user)
// instead of the user's runtime or home folder; null or "" goes back to those.
void SetInstanceLockFolder(const char* folder);
