#pragma once
// The global save as the game flow and the shutdown both write it: only when
// the script program has program-wide variables, since only they are kept in
// that file.

void SaveGlobalDataIfAny();
