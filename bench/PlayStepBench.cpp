// The whole play step as a map function runs it: NormalProcess(1) and
// NormalProcess(0) called from a compiled script on a 30 x 30 map with 50
// characters: the controlled hero and a companion in its party, and 48
// monsters of two factions at war with each other (behaviour 0, sight 6),
// neutral towards the party. The monsters have life enough and no attack,
// so the fight goes on unchanged however long the run. The frame wait runs
// on a clock of the benchmark's own that jumps over every wait, so what is
// measured is the step's work, not the 33.3 ms frame. The screen is not
// presented (the present alone is PlatformBench's BM_PresentBackBuffer).
// The counter "budget_share" is the mean step's share of the 33.3 ms frame;
// the goal for the drawn step is 2 ms (0.06). An anchor clears and copies
// the screen twice, plain memory work of this machine in the same run. No
// pass mark.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchProgram.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Clock.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/Group.h"
#include "game/world/LightCircles.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldHooks.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/ChipSheets.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

constexpr int kSize = 30;
constexpr double kFrameBudgetMs = 1000.0 / 30.0;
enum { kHero = 1, kMonster = 2 };

constexpr char kWorld[] = R"(
void* hero;
void Build() {
  void* c; int i;
  hero = CreateChara(1, 1);
  RegisterChara(1, hero);
  RegisterParty(1, "P");
  SetCharaParty(hero, 1);
  SetCharaGroup(hero, 1);
  c = CreateChara(1, 1);
  RegisterChara(2, c);
  SetCharaParty(c, 1);
  SetCharaGroup(c, 1);
  SetGroupRelation(1, 2, 1, 1);
  SetGroupRelation(1, 3, 1, 1);
  SetGroupRelation(2, 3, 2, 1);
  SetTransit(15, 15, -1, 0);
  SetCurrentChara(hero);
  PutPlayer();
  for (i = 0; i < 48; i++) {
    c = CreateChara(2, 1);
    SetCharaGroup(c, 2 + i % 2);
    PutChara(c, (i * 7) % 30, (i * 11 + 3) % 30, -1, i % 4);
  }
  SetRenderCenter((float)15.0, (float)15.0, (float)1.0);
}
void Step1() { NormalProcess(1); }
void Step0() { NormalProcess(0); }
)";

// A template with a standing and two stepping animations, flat curves, and
// the life, gauge and speed given.
CCharaData* Template(int id, int life, int behaviour) {
  auto* c = Named<CCharaData>(id, "c");
  auto* form = new CCharaForm();
  auto* stand = new CCharaAnimation();
  stand->m_Duration = 8;
  stand->m_Height = 2;
  form->m_Slots[0].Set(stand);
  for (int slot = 3; slot <= 4; ++slot) {
    auto* step = new CCharaAnimation();
    step->m_Duration = 4;
    step->m_Height = 2;
    step->m_ChipX[0] = 40;
    form->m_Slots[slot].Set(step);
  }
  c->m_Forms.Set(form);
  for (CGrowthParam& curve : c->m_Growth) curve = CGrowthParam(0, 0, 1.0f);
  c->m_Growth[kCurveLife] = CGrowthParam(life, life, 1.0f);
  c->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
  c->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
  c->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
  c->m_SightRange = 6;
  c->m_Behaviour = behaviour;
  return c;
}

void Sheet(CDib& sheet, int w, int h) {
  sheet.Create(w, h);
  sheet.colorKey = 0xFF00FF;
  for (int x = 0; x < w; x += 40) sheet.FillRect(x, 0, 40, h, 0x406080 + x * 0x010101 % 0x808080);
}

// The world of one benchmark: built before its timed loop, taken down after
// it, with the globals it replaced put back, so the other benchmarks of the
// run see what they left.
class CPlayWorld {
 public:
  CPlayWorld() {
    savedWindow_ = g_MainWindow;
    savedScreen_ = g_Screen;
    g_MainWindow = nullptr;
    g_Screen = &screen_;
    screen_.Create(kScreenWidth, kScreenHeight);
    SetClockSource([this] { return now_; });
    SetClockWaitHooks([this] { now_ += 0.25; }, [this](int ms) { now_ += ms; });
    ResetFrameClock();
    SetFrameRate(30);
    InstallWorldHooks();
    ready_ = OpenRecords() && BuildMap();
    if (!ready_) return;
    for (CNamedNode* g = g_Scenario->m_Groups; g; g = static_cast<CNamedNode*>(g->GetNext()))
      AddGroupFromRecord(*static_cast<CGroupData*>(g));
    Sheet(g_SurfaceSheet, 120, 60);
    Sheet(g_CharaSheet, 80, 60);
    Sheet(g_CompassSheet, 64, 128);
    CreateLightCircles();
    g_CompassWindow.Init(0, 26, 4, 2, 1);
    g_BackColor = 0x102030;
    program_ = std::make_unique<CBenchProgram>(kWorld);
    ready_ = program_->Run("Build") && g_ControlledChara != nullptr && CountLiveCharas() == 50;
  }
  ~CPlayWorld() {
    program_.reset();
    ClearUseEvents();
    ClearParticles();
    ClearStreaks();
    ClearPopupTexts();
    ClearMapCharas();
    delete g_Map;
    g_Map = nullptr;
    ClearRegisteredCharas();
    ClearParties();
    ClearGroups();
    DeleteWorldObjects();
    g_ControlledChara = nullptr;
    DeleteLiveCharas();
    delete g_Scenario;
    g_Scenario = nullptr;
    SetClockWaitHooks({}, {});
    SetClockSource({});
    g_Screen = savedScreen_;
    g_MainWindow = savedWindow_;
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  CPlayWorld(const CPlayWorld&) = delete;
  CPlayWorld& operator=(const CPlayWorld&) = delete;

  bool Ready() const { return ready_; }
  bool Run(const char* name) { return program_->Run(name); }

 private:
  bool OpenRecords() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-play-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    folder_ = pattern;
    ScenarioTables tables;
    auto* ground = Named<CSurfaceData>(1, "ground");
    ground->m_MinThickness = 1;
    ground->m_MaxThickness = 3;
    ground->m_ChipsPerVariant = 3;
    for (int t = 0; t < 3; ++t) {
      ground->m_ChipX.push_back(40 * t);
      ground->m_ChipY.push_back(0);
    }
    ground->m_Standable = 1;
    tables.Set(ScenarioTable::Surfaces, ground);
    CCharaData* hero = Template(kHero, 500, 0);
    hero->SetNext(Template(kMonster, 1000000, 0));
    tables.Set(ScenarioTable::Charas, hero);
    auto* party = Named<CGroupData>(1, "party");
    auto* red = Named<CGroupData>(2, "red");
    red->SetNext(Named<CGroupData>(3, "blue"));
    party->SetNext(red);
    tables.Set(ScenarioTable::Groups, party);
    Bytes payload;
    const std::string path = folder_ + "/Main.lx2";
    return BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload) && WriteScenarioFile(path, payload) &&
           OpenScenario(path.c_str());
  }

  // Ground of one to three blocks in a slow wave, so that steps climb.
  bool BuildMap() {
    auto* ground = static_cast<CSurfaceData*>(CNamedNode::FindById(g_Scenario->m_Surfaces, 1));
    if (!ground) return false;
    g_Map = new CMap();
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) g_Map->SetSurface(x, y, ground, 0, 1 + (x / 5 + y / 7) % 2, 4, 1);
    }
    return true;
  }

  CDib screen_;
  CDib* savedScreen_ = nullptr;
  CMainWindow* savedWindow_ = nullptr;
  double now_ = 1000.0;
  std::string folder_;
  std::unique_ptr<CBenchProgram> program_;
  bool ready_ = false;
};

// Runs the step once per iteration. A step without drawing leaves the
// characters' steps where they are (they advance in the map pass), so for
// it a drawn step, not timed, follows each one to keep the world moving.
void PlaySteps(benchmark::State& state, const char* step, bool keepMoving) {
  CPlayWorld world;
  if (!world.Ready()) {
    state.SkipWithError("the play world could not be built");
    return;
  }
  for (auto _ : state) {
    if (keepMoving) {
      state.PauseTiming();
      world.Run("Step1");
      state.ResumeTiming();
    }
    if (!world.Run(step)) {
      state.SkipWithError("the step did not run");
      break;
    }
    if (g_ControlledChara == nullptr) {
      state.SkipWithError("the hero fell; the step would be the game over");
      break;
    }
  }
  state.counters["characters"] = CountLiveCharas();
  state.counters["budget_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3 * kFrameBudgetMs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The drawn step: the map, effects, compass and status window, and the wait.
void BM_PlayStepDrawn(benchmark::State& state) { PlaySteps(state, "Step1", false); }
BENCHMARK(BM_PlayStepDrawn)->Unit(benchmark::kMillisecond);

// The step without drawing: the characters' turn only (thinking, choosing
// targets, attacking, starting steps).
void BM_PlayStepUndrawn(benchmark::State& state) { PlaySteps(state, "Step0", true); }
BENCHMARK(BM_PlayStepUndrawn)->Unit(benchmark::kMillisecond);

// The anchor: the screen cleared and copied twice, plain memory work.
void BM_Anchor_PlayStepScreenClearAndCopyTwice(benchmark::State& state) {
  CDib a(kScreenWidth, kScreenHeight), b(kScreenWidth, kScreenHeight);
  int colour = 0;
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      a.FillRect(0, 0, kScreenWidth, kScreenHeight, ++colour & 0xFFFFFF);
      a.PlainStamp(&b, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
    }
    benchmark::DoNotOptimize(b.Pixels());
  }
}
BENCHMARK(BM_Anchor_PlayStepScreenClearAndCopyTwice)->Unit(benchmark::kMillisecond);

}  // namespace
