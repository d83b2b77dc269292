#pragma once
// The shop and the inn that scripts open for the controlled character.

// The last choice other than cancel of each screen's command menu, where
// the next visit starts; kept for the whole run.
extern int g_ShopMenuCursor;
extern int g_InnMenuCursor;

// The shop: buying the goods of g_ShopItems with the bag's money, their
// descriptions, and selling at sellRate percent (no selling at 0 or below).
// 0 without a controlled character (nothing shown), else 1 when the player
// leaves. A face of 1 or more shows that portrait.
int ExecuteShop(const char* greeting, int sellRate, int face);

// The inn: a night's rest for price per party member (none offered for a
// negative price) and, unless canSave is 0, the save menu. 0 without a
// controlled character, else 1 when the player leaves or has rested. The
// rest sound plays through the night.
int ExecuteInn(const char* greeting, const char* restSound, int price, int canSave, int face);
