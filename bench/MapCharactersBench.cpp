// The play step's character work: UpdateMapCharas and the map pass that runs
// the queued commands and draws every character, with 50 and with 500
// characters walking queued steps on 30 x 30 standable columns; and
// PlaceChara on a column of 50 blocks, each with an object. Each sits beside
// an anchor of plain work on as many values in the same run. No pass mark
// (the whole play frame of 50 characters has a 2 ms goal once the play step
// is complete).

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "foundation/core/Random.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldHooks.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"

namespace {

constexpr int kField = 30;

CSurfaceData* Ground() {
  static CSurfaceData ground;
  ground.m_Standable = 1;
  return &ground;
}

CObjectData* Crate() {
  static CObjectData crate;
  crate.m_Standable = 1;
  crate.m_Height = 1;
  return &crate;
}

// A walker without a template: life and speed set by hand.
CChara* Walker() {
  auto* c = new CChara(nullptr, 1);
  c->Status(kLife) = 50.0f;
  c->Status(kSpeed) = 5.0f;
  return c;
}

struct Field {
  explicit Field(int count) {
    InstallWorldHooks();
    g_Map = new CMap();
    for (int y = 0; y < kField; ++y) {
      for (int x = 0; x < kField; ++x) g_Map->SetSurface(x, y, Ground(), 0, 1, 4, 1);
    }
    SeedRandom(7);
    for (int i = 0; i < count; ++i) Walker()->PutAt(RandInt(kField), RandInt(kField), -1, RandInt(4), 2);
  }
  ~Field() {
    ClearMapCharas();
    delete g_Map;
    g_Map = nullptr;
  }
};

void KeepWalking() {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    CChara* c = e->GetChara();
    if (!c->GetCommands() && !c->IsStepping()) c->QueueCommand(RandInt(4), 1, 1);
  }
}

void BM_PlayStepCharacters(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KeepWalking();
    UpdateMapCharas();
    g_Map->Render(0, 0, 0, 1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayStepCharacters)->Arg(50)->Arg(500);

void BM_Anchor_TouchAsManyValuesTwentyTimes(benchmark::State& state) {
  std::vector<int> values(static_cast<std::size_t>(state.range(0)) * 20, 1);
  for (auto _ : state) {
    for (int& v : values) v = v * 3 + 1;
    benchmark::DoNotOptimize(std::accumulate(values.begin(), values.end(), 0));
  }
}
BENCHMARK(BM_Anchor_TouchAsManyValuesTwentyTimes)->Arg(50)->Arg(500);

void BM_PlaceCharaOnFiftyBlocks(benchmark::State& state) {
  InstallWorldHooks();
  g_Map = new CMap();
  for (int i = 0; i < 50; ++i) {
    g_Map->SetSurface(0, 0, Ground(), 1, 1, 4, 16);
    g_Map->SetObject(0, 0, Crate(), 0, 4, 16);
  }
  CChara* c = Walker();
  for (auto _ : state) {
    benchmark::DoNotOptimize(g_Map->PlaceChara(0, 0, -1, c, 2));
    c->LeaveCells(3);
  }
  delete c;
  delete g_Map;
  g_Map = nullptr;
}
BENCHMARK(BM_PlaceCharaOnFiftyBlocks);

void BM_Anchor_WalkAHundredNodes(benchmark::State& state) {
  std::vector<std::int64_t> spans(100, 2);
  for (auto _ : state) benchmark::DoNotOptimize(std::accumulate(spans.begin(), spans.end(), std::int64_t{0}));
}
BENCHMARK(BM_Anchor_WalkAHundredNodes);

}  // namespace
