#pragma once
// The camp menu's list of a character's learned skills.

class CChara;

// The list at tile (x, y); a chosen skill shows its detail window one tile
// further in, then the list comes back until the player cancels.
void ShowSkillList(CChara& chara, int x, int y);
