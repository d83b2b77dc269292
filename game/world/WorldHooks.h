#pragma once
// The hooks through which the map layer and the window kit reach the world:
// freeing the character list of a map element that goes, clearing the old
// map's effects, use events and characters before a map load deletes it, and
// the camera following a choice's character.
// Installing twice does no harm.
void InstallWorldHooks();
