#pragma once
// The records of a small hero: three equipment slots, a bow with its arrows,
// armor, a herb, an ailment, a skill, a magic and the hero template "アレン"
// (id 1) who starts with the bow, ten arrows and the armor. The demo
// scenario and the whole-program tests of characters are written from them.

class ScenarioTables;

// Sets the equipment-slot, item-category, ailment, skill, magic, item and
// character tables.
void AddHeroRecords(ScenarioTables& tables);
