#pragma once
// Using a consumable: the party member it is for, the checks, the particle
// presentation of its effect style and the recovery, revival and ailments.

class CChara;
class CConsumableData;

// With windows at tile (x, y). 0 when refused or cancelled, else 1, with
// the remove-one bit when the item is consumed.
int UseConsumable(const CConsumableData& item, int x, int y, CChara* user);

// The frames of the particle animation of an effect style (none above 3).
int ConsumableAnimationFrames(int style);
