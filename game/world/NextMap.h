#pragma once
// The name of the map file that the game-flow loop loads next: set to the
// scenario's start map by every game-state reset, by loading a save, and by
// the scripts' SetMap. An empty name sends the loop back to the title.
//
// An inline variable, so that the built-ins and the save files in lower
// libraries can set it without linking against the game flow.

#include "foundation/core/CString.h"

inline CString g_NextMapName;

// The body of the built-in SetMap: the next map becomes a copy of the name.
inline void SetMap(const CString& name) { g_NextMapName = name; }
