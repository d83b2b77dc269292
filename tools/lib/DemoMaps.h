#pragma once
// The demo's two maps in MAP, with their pictures for the camp menu's map
// view in DATA: "Start.map", the town (map function "Town"), and
// "Field.map", the field with its hill (map function "Field"). The ground
// and the objects come from the scenario's own tables (DemoScenery).

#include <filesystem>
#include <string>

class CObjectData;
class CSurfaceData;

// False, with the reason, when a file cannot be written.
bool WriteDemoMaps(const std::filesystem::path& root, const char* title, const CSurfaceData* surfaces,
                   const CObjectData* objects, std::string* reason);
