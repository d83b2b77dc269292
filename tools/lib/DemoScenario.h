#pragma once
// The small demo scenario a new user can open: "Main.lx2" with the records of
// a hero, one surface and one faction, a 10 x 10 start map "MAP/Start.map",
// in "DATA" two plain chip sheets, a window skin, two title pictures and the
// script archive, and an empty "SOUND" folder. Writing it again rewrites
// these files only: the settings and save files in the folder stay.

#include <string>

// Creates the folder (and its parents) and writes the demo into it. False,
// with the reason, when something cannot be written.
bool WriteDemoScenario(const std::string& folder, std::string* reason = nullptr);
