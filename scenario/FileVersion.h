#pragma once
// The version rule shared by the scenario file and the map files.

// A version newer than the current one shows its message and throws
// CVersionErrorHandler; an older one shows its message and reading goes on.
void CheckFileVersion(int version);
