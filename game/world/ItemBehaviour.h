#pragma once
// What the item kinds do for a character that wears them. The records live
// in the scenario library, which does not know the world, so the world gives
// them their behaviour here by dispatching on the record's kind (1 weapon,
// 2 armor, 3 ammunition) rather than through virtual functions of the
// records. Every later behaviour of items and magic follows this pattern.

class CChara;
class CItemData;
class CNamedNode;

// The status bonus of an equipped item or of attached ammunition: weapons
// add attack, magic power and gauge capacity, scale the hit rate, set the
// ranges of a ranged weapon and add their gauge-maximum modifiers; armor
// adds defence, magic defence, gauge capacity and its modifiers (life and
// magic maxima, bag capacity, speed); ammunition adds its attack bonus and
// range bonus. Other kinds do nothing.
void ApplyItemBonus(const CItemData& item, CChara& chara);
// Per frame: the life and magic regeneration modifiers (types 2 and 3) of a
// weapon or armor, value / 30 each. Nothing is clamped here.
void ApplyItemRegeneration(const CItemData& item, CChara& chara);
// Armor sums over its modifiers; 0 for every other kind.
float GetItemResistance(const CItemData& item, const CNamedNode* attribute);  // type 4
float GetItemBlockChance(const CItemData& item, const CNamedNode* disorder);  // type 5
float GetItemReflection(const CItemData& item);                              // type 6
// The type-7 values, each rounded half away from zero, summed in 64 bits and
// clamped to the 32-bit range.
int GetItemCapacityBonus(const CItemData& item);
