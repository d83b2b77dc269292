#pragma once
// Casting a magic record. The records live in the scenario library, which
// does not know the world, so the world gives them their behaviour here (the
// pattern of ItemBehaviour.h).

class CChara;
class CMagicData;

// Casts the magic for a caster at its level and magic power, at the map
// position (x, y) or, with -1, -1, at the targets the magic chooses itself.
// Gives non-zero when the magic was cast.
int ExecuteMagic(CMagicData& magic, int x, int y, CChara* caster, int level, float power, bool fromItem);
