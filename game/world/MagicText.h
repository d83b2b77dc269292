#pragma once
// The help text of a magic record, by kind. The records live in the scenario
// library, which does not know the world, so the world writes their texts
// here (the pattern of ItemBehaviour.h).

class CChara;
class CMagicData;
class CMessageWindow;

// Appends the help text to an opened window. With a character, costs and
// requirements are coloured by what it can pay and meets; without one (a
// magic tool's text) they are left out. The amounts are computed from level
// and power.
void DescribeMagic(CMessageWindow* window, const CMagicData& magic, const CChara* chara, int level, float power);

// The level of a summon: the level rate's share of the cast level, rounded
// half away from zero and kept in the int range.
int SummonLevel(int levelRate, int level);
