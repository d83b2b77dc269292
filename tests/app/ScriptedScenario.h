#pragma once
// The scenarios of the whole-program tests that run compiled scripts,
// written by the project's own writer: a folder with DATA, MAP and SOUND,
// its Main.lx2, its maps and "DATA/Script.dat" compiled from one source text
// ("Main.c"), scrambled with the scenario's title.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/ScenarioWriter.h"

// A map of the scenario: the file "MAP/<name>.map", the map function its
// second text names, and the column of each cell.
struct ScriptedMap {
  std::string name;
  std::string function;
  int width = 0;
  int height = 0;
  std::function<CMapCell*(int x, int y)> cell;
};

// Every cell one level of the surface, on the ground.
std::function<CMapCell*(int x, int y)> FlatCells(const CSurfaceData* surface);

// Surface 1, "grass": one level thick, one chip at the sheet's corner.
CSurfaceData* GrassSurface();

// The base header with the title (also the caption), the start map, the
// title function "Title" and three save slots.
ScenarioHeader ScriptedHeader(const char* title, const char* startMap, ScenarioHeader base = ScenarioHeader::Blank());

// Writes the scenario into root, its records from the tables. Returns root
// with a trailing '/'.
std::string WriteScriptedScenario(const std::filesystem::path& root, const ScenarioHeader& header,
                                  ScenarioTables& tables, const std::vector<ScriptedMap>& maps,
                                  const std::string& script);

// One flat map of grass (which characters may stand on, as surfaces are by
// default), "MAP/Start.map", beside the tables' records: its map function and
// its size.
struct GrassMap {
  const char* function;
  int width, height;
};
std::string WriteGrassScenario(const std::filesystem::path& root, const ScenarioHeader& header, ScenarioTables& tables,
                               const GrassMap& map, const std::string& script);
