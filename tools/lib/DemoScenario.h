#pragma once
// The small demo scenario a new user can open: "Main.lx2" with one character
// template, one surface and one faction, a 10 x 10 start map "MAP/Start.map",
// empty "DATA" and "SOUND" folders and two plain chip sheets.

#include <string>

// Creates the folder (and its parents) and writes the demo into it. False,
// with the reason, when something cannot be written.
bool WriteDemoScenario(const std::string& folder, std::string* reason = nullptr);
