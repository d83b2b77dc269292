#pragma once
// The demo's two maps in MAP, with their pictures for the camp menu's map
// view in DATA: "Start.map", the town (map function "Town"), and
// "Field.map", the field with its height steps (map function "Field").

#include <filesystem>
#include <string>

class CSurfaceData;

// False, with the reason, when a file cannot be written.
bool WriteDemoMaps(const std::filesystem::path& root, const char* title, const CSurfaceData* surface,
                   std::string* reason);
