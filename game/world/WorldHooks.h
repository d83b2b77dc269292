#pragma once
// The hooks through which the map layer reaches the world: freeing the
// character list of a map element that goes, and clearing the old map's
// effects, use events and characters before a map load deletes it.
// Installing twice does no harm.
void InstallWorldHooks();
