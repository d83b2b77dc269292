#pragma once
// What combat offers beside the character's own operations (Chara.h).

#include <functional>

class CPopupText;

// Told every floating text a character makes (damage, recovery, money,
// knock-down texts), so tests can read what appeared. Empty to remove.
void SetPopupSpawnHook(std::function<void(CPopupText&)> hook);
