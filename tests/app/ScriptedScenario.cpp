/*
 * Builds a small playable scenario folder for the program tests. WriteGrassScenario adds a grass
 * surface to the tables and hands one flat map to WriteScriptedScenario, which writes the records,
 * the maps and the compiled script. A failed write is reported as a test expectation and does not
 * stop the rest, so the folder's name comes back even then.
 */
#include "ScriptedScenario.h"

#include <gtest/gtest.h>

#include <memory>

#include "tools/lib/ScriptArchiveWriter.h"

namespace fs = std::filesystem;

// The function keeps the bare pointer, so the surface must outlive every call. Each call makes a
// new cell, which the caller must free.
std::function<CMapCell*(int x, int y)> FlatCells(const CSurfaceData* surface) {
  return [surface](int x, int y) { return new CMapCell(x, y, 0, 1, surface, 4); };
}

CSurfaceData* GrassSurface() {
  auto* surface = new CSurfaceData();
  surface->SetId(1);
  surface->SetName("grass");
  surface->m_MinThickness = 1;
  surface->m_MaxThickness = 1;
  surface->m_ChipsPerVariant = 1;
  surface->m_ChipX = {0};
  surface->m_ChipY = {0};
  return surface;
}

ScenarioHeader ScriptedHeader(const char* title, const char* startMap, ScenarioHeader base) {
  base.title = title;
  base.caption = title;
  base.startMap = startMap;
  base.titleFunction = "Title";
  base.saveSlots = 3;
  return base;
}

namespace {

void WriteMap(const fs::path& path, const ScriptedMap& m) {
  MapHeader map;
  map.name = m.name;
  map.mapFunction = m.function;
  map.width = m.width;
  map.height = m.height;
  std::vector<std::unique_ptr<CMapCell>> cells;
  // Cells run row by row: in a map 3 wide, cell (1, 2) is entry 2 * 3 + 1 = 7.
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) cells.emplace_back(m.cell(x, y));
  }
  // The payload builder takes bare pointers; cells keeps ownership and frees the columns on
  // return.
  std::vector<CMapCell*> columns;
  for (auto& cell : cells) columns.push_back(cell.get());
  Bytes bytes;
  std::string reason;
  EXPECT_TRUE(BuildMapPayload(map, columns, bytes, &reason)) << reason;
  EXPECT_TRUE(WriteMapFile(path.string(), bytes)) << path;
}

}  // namespace

std::string WriteScriptedScenario(const fs::path& root, const ScenarioHeader& header, ScenarioTables& tables,
                                  const std::vector<ScriptedMap>& maps, const std::string& script) {
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  Bytes payload;
  std::string reason;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload, &reason)) << reason;
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));
  for (const ScriptedMap& map : maps) WriteMap(root / "MAP" / (map.name + ".map"), map);
  std::unique_ptr<CScriptFolder> tree(BuildScriptTreeFromTexts("Scripts", {{"Main.c", script}}));
  // A null tree fails the expectation without reaching the archive writer.
  EXPECT_TRUE(tree && WriteScriptArchiveTree(tree.get(), header.title.c_str(), (root / "DATA" / "Script.dat").string()));
  std::string folder = root.string();
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string WriteGrassScenario(const fs::path& root, const ScenarioHeader& header, ScenarioTables& tables,
                               const GrassMap& map, const std::string& script) {
  CSurfaceData* grass = GrassSurface();
  // The tables and the map's cells share this one record, so the surface the cells stand on is
  // among those written.
  tables.Set(ScenarioTable::Surfaces, grass);
  return WriteScriptedScenario(root, header, tables, {{"Start", map.function, map.width, map.height, FlatCells(grass)}},
                               script);
}
