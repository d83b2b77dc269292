// The characters' turn of a play step (UpdateMapCharas, without drawing)
// for crowds of thinking characters: 50, 200 and 1,000 on a 30 x 30 and on
// a 100 x 100 map. Four factions in two wars (1 against 2, 3 against 4,
// neutral across), behaviours 0, 1 and 2, sights 6 to 10; life enough that
// nobody falls, so the crowd stays the same however long the run. Between
// the timed turns an untimed map pass advances the steps and the blows, as
// the drawn play step does; a second layout keeps two armies apart. The
// goal: 1,000 thinkers in the melee on the 30 x 30 map in
// 2 ms of processor time per turn; the counter slowest_ms gives the slowest
// turn's processor time beside the mean. The anchor touches as many values
// per character in the same run. No pass mark.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/core/Random.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldHooks.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

constexpr int kKinds = 5;
constexpr int kFactions = 4;
constexpr int kWarmUpFrames = 60;

// A fighter that stands, lunges and steps; life beyond any fight.
CCharaData* Fighter(int id, int behaviour, int sight, CListNode* next) {
  auto* c = Named<CCharaData>(id, "fighter", next);
  auto* form = new CCharaForm();
  auto* stand = new CCharaAnimation();
  stand->m_Duration = 8;
  stand->m_Height = 2;
  form->m_Slots[0].Set(stand);
  c->m_Forms.Set(form);
  for (CGrowthParam& curve : c->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  c->m_Growth[kCurveLife] = CGrowthParam(1000000, 1000000, 1.0f);
  c->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
  c->m_Growth[kCurveAttack] = CGrowthParam(20, 20, 1.0f);
  c->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
  c->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
  c->m_SightRange = sight;
  c->m_Behaviour = behaviour;
  return c;
}

// The world of one benchmark, built before its timed loop and taken down
// after it, the scenario it replaced put back: a scenario in a temporary
// folder (one standable ground, the fighters, the factions; gauges refill
// in about a dozen frames), a size x size field of ground, and count
// fighters on random cells (shared where the crowd is larger than the
// field), warmed up until the fight is under way.
class CrowdWorld {
 public:
  CrowdWorld(int size, int count, bool apart) {
    saved_ = g_Scenario;
    g_Scenario = nullptr;
    InstallWorldHooks();
    ready_ = OpenRecords() && LoadField(size);
    if (!ready_) return;
    for (CGroupData* g = g_Scenario->m_Groups; g; g = g->Next()) AddGroupFromRecord(*g);
    for (int f = 1; f <= kFactions; ++f) FindGroup(f)->SetRelation(FindGroup(f % 2 ? f + 1 : f - 1), 2);
    SeedRandom(7);
    for (int i = 0; i < count; ++i) {
      auto* data = static_cast<CCharaData*>(CNamedNode::FindById(g_Scenario->m_Charas, 1 + i % kKinds));
      auto* c = new CChara(data, 1);
      const int faction = 1 + i % kFactions;
      c->SetGroup(FindGroup(faction));
      // Apart: factions 1 and 3 in the left third, 2 and 4 in the right.
      const int x = apart ? RandInt(size / 3) + (faction % 2 ? 0 : size - size / 3) : RandInt(size);
      c->PutAt(x, RandInt(size), -1, RandInt(4), 2);
      c->Status(kAction) = static_cast<float>(RandInt(11));
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
      UpdateMapCharas();
      MapPass();
    }
  }
  ~CrowdWorld() {
    ClearMapCharas();
    delete g_Map;
    g_Map = nullptr;
    ClearGroups();
    DeleteWorldObjects();
    delete g_Scenario;
    g_Scenario = saved_;
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  CrowdWorld(const CrowdWorld&) = delete;
  CrowdWorld& operator=(const CrowdWorld&) = delete;

  bool Ready() const { return ready_; }
  // The map pass of a drawn step: steps and blows advance.
  static void MapPass() { g_Map->Render(0, 0, 0, 1); }

 private:
  bool OpenRecords() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-crowd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    folder_ = pattern;
    ScenarioTables tables;
    auto* ground = Named<CSurfaceData>(1, "ground");
    ground->m_Standable = 1;
    tables.Set(ScenarioTable::Surfaces, ground);
    const int behaviours[kKinds] = {0, 0, 1, 2, 0};
    const int sights[kKinds] = {6, 8, 10, 7, 9};
    CListNode* fighters = nullptr;
    for (int k = kKinds; k >= 1; --k) fighters = Fighter(k, behaviours[k - 1], sights[k - 1], fighters);
    tables.Set(ScenarioTable::Charas, static_cast<CNamedNode*>(fighters));
    CListNode* factions = nullptr;
    for (int f = kFactions; f >= 1; --f) factions = Named<CGroupData>(f, "faction", factions);
    tables.Set(ScenarioTable::Groups, static_cast<CNamedNode*>(factions));
    ScenarioHeader header = ScenarioHeader::Blank();
    header.regenRates[0] = 0.8f;
    header.regenRates[1] = 0.6f;
    header.regenRates[2] = 0.5f;
    Bytes payload;
    const std::string path = folder_ + "/Main.lx2";
    return BuildScenarioPayload(header, tables, payload) && WriteScenarioFile(path, payload) &&
           OpenScenario(path.c_str());
  }

  // Through the game's own map loading, from the scenario's MAP folder.
  bool LoadField(int size) {
    auto* ground = static_cast<CSurfaceData*>(CNamedNode::FindById(g_Scenario->m_Surfaces, 1));
    std::vector<CMapCell*> columns;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) columns.push_back(new CMapCell(x, y, 0, 1, ground, 4));
    }
    MapHeader header;
    header.name = "Crowd";
    header.width = header.height = size;
    Bytes bytes;
    const bool built = BuildMapPayload(header, columns, bytes);
    for (CMapCell* c : columns) delete c;
    std::error_code failed;
    std::filesystem::create_directory(folder_ + "/MAP", failed);
    return built && !failed && WriteMapFile(folder_ + "/MAP/Crowd.map", bytes) && LoadMap("Crowd.map");
  }

  CScenario* saved_ = nullptr;
  std::string folder_;
  bool ready_ = false;
};

// The slowest of the timed pieces of work, in this thread's processor time.
// On a busy machine that time can take in a few milliseconds of someone
// else's, which the anchor's own slowest shows.
class Slowest {
 public:
  template <class Work>
  void Time(Work work) {
    const double start = Now();
    work();
    ms_ = std::max(ms_, Now() - start);
  }
  double Ms() const { return ms_; }

 private:
  static double Now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }
  double ms_ = 0.0;
};

void CrowdTurns(benchmark::State& state, bool apart) {
  const int size = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  CrowdWorld world(size, count, apart);
  if (!world.Ready()) {
    state.SkipWithError("the crowd's world could not be built");
    return;
  }
  Slowest slowest;
  for (auto _ : state) {
    slowest.Time(UpdateMapCharas);
    state.PauseTiming();
    CrowdWorld::MapPass();
    state.ResumeTiming();
  }
  int aiming = 0;
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) aiming += e->GetChara()->target != nullptr;
  state.counters["characters"] = count;
  state.counters["aiming"] = aiming;
  state.counters["slowest_ms"] = slowest.Ms();
}

// The melee: all four factions mixed over the whole field.
void BM_CrowdTurn(benchmark::State& state) { CrowdTurns(state, false); }
BENCHMARK(BM_CrowdTurn)
    ->ArgNames({"map", "thinkers"})
    ->ArgsProduct({{30, 100}, {50, 200, 1000}})
    ->Unit(benchmark::kMillisecond);

// The search's hard case: two armies in the outer thirds of the field, each
// thinker with allies all around and its enemies mostly beyond sight, so it
// looks at everyone within sight before it finds nothing (until the armies
// meet).
void BM_CrowdTurnArmiesApart(benchmark::State& state) { CrowdTurns(state, true); }
BENCHMARK(BM_CrowdTurnArmiesApart)->ArgNames({"map", "thinkers"})->Args({30, 1000})->Unit(benchmark::kMillisecond);

// The anchor: a hundred values touched per character, plain memory work.
void BM_Anchor_CrowdTouchAHundredValuesEach(benchmark::State& state) {
  std::vector<int> values(static_cast<std::size_t>(state.range(0)) * 100, 1);
  Slowest slowest;
  for (auto _ : state) {
    slowest.Time([&values] {
      for (int& v : values) v = v * 3 + 1;
      benchmark::DoNotOptimize(std::accumulate(values.begin(), values.end(), 0));
    });
  }
  state.counters["slowest_ms"] = slowest.Ms();
}
BENCHMARK(BM_Anchor_CrowdTouchAHundredValuesEach)->ArgName("thinkers")->Arg(50)->Arg(200)->Arg(1000);

}  // namespace
