#pragma once
// The scenario of the whole-program drawing tests, written by the project's
// writer: the templates "Hero" (id 1: one form; two standing frames of
// height 3, two frames each in slots 3 and 4, no action chain) and "Ghost"
// (id 2, translucent, one standing frame); grass of thickness 1 to 3, a
// directional stone, two water surfaces that turn into each other every 8
// frames; a tree, a large rock and a wall with its cut-away piece; the
// 10 x 10 map "MAP/Start.map" (grass at height 1, a stone platform of
// thickness 3 on (6..8, 1..3), walls along y = 6 from x = 2 to 6, the tree
// at (2, 2), the rock at (7, 8), water on (0..2, 7..9)); and in "DATA", drawn
// in code and scrambled with the title, the three chip sheets, "_Compass.bmp"
// (four 64 x 32 arrows), "_Face.bmp" (one portrait), the window skin and the
// script archive.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "foundation/graphics/Dib.h"
#include "support/WorldRecords.h"
#include "tools/lib/ScenarioWriter.h"

// The records the map is built from (owned by the CWorldRecords).
struct RenderRecords {
  CCharaData* hero = nullptr;
  CSurfaceData* grass = nullptr;
  CSurfaceData* stone = nullptr;
  CSurfaceData* water[2] = {};
  CObjectData* tree = nullptr;
  CObjectData* rock = nullptr;
  CObjectData* wall = nullptr;
};

// The pictures as drawn, before they were scrambled.
struct RenderPictures {
  CDib surfaces, objects, charas, compass, face;
};

// A form of one standing frame of height 3 from a row of the character
// sheet: 6 is the ghost's, 7 a spare creature's.
CCharaForm* StandingForm(int row);

// The header: title "Render", start map "Start.map", title function
// "Title", the customary colours and terms, no sounds and no music; the
// combat numbers from the first when given.
ScenarioHeader RenderHeader(std::initializer_list<std::int32_t> numbers = {});

// Adds the two templates, the surfaces and the objects.
RenderRecords AddRenderRecords(CWorldRecords& records);

// The scenario's records, the map's among them; a test adds its own.
struct RenderWorld {
  CWorldRecords records;
  RenderRecords map = AddRenderRecords(records);
};

// Writes the scenario into root (created with DATA, MAP and SOUND): Main.lx2
// from the header and the records (which move into the file), the map, the
// pictures and "DATA/Script.dat" compiled from the script's text. Returns
// root with a trailing '/'.
std::string WriteRenderScenario(const std::filesystem::path& root, const ScenarioHeader& header, RenderWorld& world,
                                const std::string& script, RenderPictures* pictures = nullptr);
