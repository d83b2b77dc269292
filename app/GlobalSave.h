#pragma once
// The global save as the game flow and the shutdown both write it;
// SaveGlobalData writes only when the program has something to keep.

void SaveGlobalDataIfAny();
