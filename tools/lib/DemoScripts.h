#pragma once
// The demo's scripts, archived into DATA/Script.dat with the scenario title.

#include <filesystem>

bool WriteDemoScripts(const std::filesystem::path& dataDir, const char* title);
