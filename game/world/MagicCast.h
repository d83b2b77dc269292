#pragma once
// Casting a magic record. The records live in the scenario library, which
// does not know the world, so the world gives them their behaviour here (the
// pattern of ItemBehaviour.h).

class CChara;
class CMagicData;

// Casts the magic for the caster at a level and power. (x, y) is the tile
// where the cast's windows open; x < 0 marks a computer-controlled cast,
// which opens no window and chooses its targets itself. A cast from an item
// costs nothing and never misses. Gives 1 when the magic was cast and 0 when
// it was not (no target, cancelled, nothing to summon), in which case
// nothing was charged or applied. The costs are the callers' to check.
int ExecuteMagic(CMagicData& magic, int x, int y, CChara* caster, int level, float power, bool fromItem);
