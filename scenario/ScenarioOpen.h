#pragma once
// The file steps of opening the scenario data file and loading a map: open,
// unscramble with the file kind's key, check, read, report, resolve. Every
// failure is reported in a message box with the file's name and gives false.

#include <string>

// Opens the scenario data file into g_Scenario (replacing any open one).
// On any failure g_Scenario is left unset.
bool OpenScenario(const char* path);

// The folder of the open scenario's file, with a trailing '/'; "./" for a
// bare file name. Empty while no scenario is open.
std::string GetScenarioFolder();
// The same for the scenario file at scenarioPath, open or not.
std::string ScenarioFolderOf(const std::string& scenarioPath);

// Loads a map from the scenario's MAP folder into a new g_Map. On a damaged
// file g_Map is the empty map. Once the file has opened, the hook runs
// before the old map is deleted.
bool LoadMap(const char* name);

// What the game world clears with the old map (effects, use events and the
// map characters, which are linked into its cells). Null to remove.
void SetBeforeMapChangeHook(void (*hook)());
