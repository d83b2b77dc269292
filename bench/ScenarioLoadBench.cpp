// The cost of opening a scenario with 1,000 records in each table and of
// loading a 128 x 128 map with three blocks and one object per column. No
// pass mark: it shows what later changes cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

constexpr int kRecords = 1000;
constexpr int kMapSize = 128;

template <class Record>
CNamedNode* Table() {
  CNamedNode* head = nullptr;
  // Counts down and puts each record in front of the chain, so ids end up ascending from 1 to 1000
  // and no step has to walk to the tail.
  for (int id = kRecords; id >= 1; --id) {
    auto* record = new Record();
    record->SetId(id);
    record->SetName("record");
    record->SetNext(head);
    head = record;
  }
  return head;
}

// The temporary folder, removed when the program ends.
struct BenchFolder {
  // Empty when the folder could not be made. The destructor then removes nothing.
  std::string path;
  ~BenchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// Writes the scenario and the map once into a temporary folder.
const std::string& Folder() {
  // The lambda runs on the first call only, so both benchmarks share one set of files, and the
  // static's destructor removes the folder at exit.
  static BenchFolder folder{[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string();
    // Has to exist before the map is written into it further down.
    std::filesystem::create_directories(std::filesystem::path(pattern) / "MAP");
    ScenarioTables tables;
    tables.Set(ScenarioTable::Attributes, Table<CAttributeData>());
    tables.Set(ScenarioTable::Disorders, Table<CDisorderData>());
    tables.Set(ScenarioTable::Magic, Table<CAreaAttackMagicData>());
    tables.Set(ScenarioTable::ItemCategories, Table<CItemCategoryData>());
    tables.Set(ScenarioTable::EquipSlots, Table<CEquipSlotData>());
    tables.Set(ScenarioTable::Items, Table<CWeaponData>());
    tables.Set(ScenarioTable::Skills, Table<CSkillData>());
    tables.Set(ScenarioTable::Groups, Table<CGroupData>());
    tables.Set(ScenarioTable::Charas, Table<CCharaData>());
    tables.Set(ScenarioTable::Surfaces, Table<CSurfaceData>());
    tables.Set(ScenarioTable::Objects, Table<CObjectData>());
    Bytes payload;
    BuildScenarioPayload(ScenarioHeader(), tables, payload);
    WriteScenarioFile(pattern + "/Main.lx2", payload);

    // Every cell and object of the map uses the first record of its table, id 1, which the
    // scenario just written also holds.
    auto* surface = static_cast<CSurfaceData*>(tables.Head(ScenarioTable::Surfaces));
    auto* object = static_cast<CObjectData*>(tables.Head(ScenarioTable::Objects));
    std::vector<CMapCell*> columns;
    // Goes row by row: i = 300 gives x = 300 % 128 = 44 and y = 300 / 128 = 2. In all 16384
    // columns, so 49152 blocks and 16384 objects.
    for (int i = 0; i < kMapSize * kMapSize; ++i) {
      auto* bottom = new CMapCell(i % kMapSize, i / kMapSize, 0, 1, surface, 4);
      auto* middle = new CMapCell(i % kMapSize, i / kMapSize, 0, 1, surface, 4);
      auto* top = new CMapCell(i % kMapSize, i / kMapSize, 1, 1, surface, 4);
      top->SetObjects(new CMapObject(i % kMapSize, i / kMapSize, 0, object, 4));
      // Links the column from the ground up. Only the bottom block goes into the list, as the
      // other two are reached through it.
      middle->SetNext(top);
      bottom->SetNext(middle);
      columns.push_back(bottom);
    }
    MapHeader header;
    header.width = header.height = kMapSize;
    BuildMapPayload(header, columns, payload);
    // The payload is built from these cells, so they can go only after BuildMapPayload has run.
    for (CMapCell* column : columns) delete column;
    WriteMapFile(pattern + "/MAP/Field.map", payload);
    return pattern;
  }()};
  return folder.path;
}

void BM_OpenScenario(benchmark::State& state) {
  // Asking for the folder here keeps the writing of the files out of the timed loop.
  const std::string path = Folder() + "/Main.lx2";
  for (auto _ : state) benchmark::DoNotOptimize(OpenScenario(path.c_str()));
  delete g_Scenario;
  g_Scenario = nullptr;
}
BENCHMARK(BM_OpenScenario)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
  // Opened before the loop, so that only the map load is timed.
  OpenScenario((Folder() + "/Main.lx2").c_str());
  for (auto _ : state) benchmark::DoNotOptimize(LoadMap("Field.map"));
  // The map goes first, while the surface and object records its cells were built on still exist.
  delete g_Map;
  g_Map = nullptr;
  delete g_Scenario;
  g_Scenario = nullptr;
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

}  // namespace
