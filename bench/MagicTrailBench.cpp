// The heaviest trail burst a cast can launch: an area attack of angle 360
// whose ranges give 101 rings of 101 points (minimum range 9, maximum range
// 60: radii 8.5 and 60.5, so every ring is long enough for the clamp of 100
// segments), 10,201 rising trails with delays up to 100 frames. Each
// measured iteration is one frame of a cast's close loop: the still picture
// put back, the particle and text lists drawn, every trail advanced and
// drawn. When the burst has faded it is launched again outside the timed
// region, so the mean covers the whole life of the burst, from the crowded
// first frames to the thin tail. The launch itself is measured on its own.
// The frame budget at 30 frames per second is 33.3 ms; "budget_share" gives
// the mean frame's share of it. The anchor copies the whole screen once per
// iteration, the close loop's own fixed cost. No pass mark.

#include <benchmark/benchmark.h>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/MainWindow.h"
#include "game/world/Effects.h"
#include "game/world/LightCircles.h"
#include "game/world/MagicTrails.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

struct TrailScene {
  TrailScene() {
    screen.Create(640, 480);
    screen.FillRect(0, 0, 640, 480, 0x203040);
    g_Screen = &screen;
    CreateWorkScreens();
    SaveScreenTo(1);
    CreateLightCircles();
    // An empty map is enough to project the trails.
    g_Map = new CMap();
    g_CameraX = 320;
    g_CameraY = 0;
    g_TrailBlend = 1;
  }
  ~TrailScene() {
    ClearTrails();
    delete g_Map;
    g_Map = nullptr;
    g_Screen = nullptr;
  }
  // The cast of the widest area attack, from the middle of the map.
  static CTrailCast Widest() {
    CTrailCast cast;
    cast.p = {16, 16, 1};
    cast.fx = 1;
    cast.sy = 1;
    cast.thickness = 2;
    cast.r0 = 8.5f;
    cast.r1 = 60.5f;
    cast.angle = 360;
    cast.colourA = 0xFF8020;
    cast.colourB = 0xFFE080;
    return cast;
  }
  CDib screen;
};

void BM_MagicTrailCloseFrame(benchmark::State& state) {
  TrailScene scene;
  SeedRandom(7);
  LaunchAreaAttackTrails(TrailScene::Widest(), 0);
  const int launched = CountTrails();
  for (auto _ : state) {
    RestoreScreenFrom(1);
    DrawParticles(1);
    DrawPopupTexts(1);
    if (!UpdateTrails()) {
      state.PauseTiming();
      LaunchAreaAttackTrails(TrailScene::Widest(), 0);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(scene.screen.Pixels());
  }
  state.counters["trails"] = launched;
  state.counters["budget_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3 * kFrameBudgetMs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MagicTrailCloseFrame)->Unit(benchmark::kMillisecond);

void BM_MagicTrailLaunch(benchmark::State& state) {
  TrailScene scene;
  SeedRandom(7);
  for (auto _ : state) {
    LaunchAreaAttackTrails(TrailScene::Widest(), 0);
    state.PauseTiming();
    ClearTrails();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MagicTrailLaunch)->Unit(benchmark::kMillisecond);

void BM_MagicTrailAnchorScreenCopy(benchmark::State& state) {
  TrailScene scene;
  for (auto _ : state) {
    RestoreScreenFrom(1);
    benchmark::DoNotOptimize(scene.screen.Pixels());
  }
}
BENCHMARK(BM_MagicTrailAnchorScreenCopy)->Unit(benchmark::kMillisecond);

}  // namespace
