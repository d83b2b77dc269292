#pragma once
// The records the demo game adds to the hero's: the companion, a monster and
// the three townspeople; a potion, a sword, a helm and a key; a fire bolt and
// a heal; the party's faction and the monsters', enemies both ways. The hero
// becomes a swordsman: the sword in his hand from the start, so that the
// first fight is won by pressing the attack key.

class ScenarioTables;

// The record ids the demo's scripts use.
namespace demo {
enum CharaId { kHero = 1, kCompanion = 2, kSlime = 3, kShopkeeper = 4, kInnkeeper = 5, kVillager = 6 };
enum ItemId { kBow = 1, kArrows = 2, kArmor = 3, kPotion = 4, kSword = 5, kKey = 6, kHelm = 7 };
enum MagicId { kFire = 1, kHeal = 2 };
enum GroupId { kParty = 1, kMonsters = 2 };
}  // namespace demo

// Call after AddHeroRecords: the hero's tables are extended in place.
void AddDemoRecords(ScenarioTables& tables);
