// One play frame's picture, without the frame wait and the flip: the map of
// a generated 30 x 30 scenario at the camera with advance 1, then the
// particles, streaks and floating texts with advance 1, then the compass.
// The scene holds two blocks on every third column, a small object on every
// fourth, a line of walls with cut-aways, 20 animated water columns and 50
// characters (10 stepping, 5 translucent, 3 fading); 40 particles, 10 texts
// in the real font and 2 streaks are topped up outside the timed region, so
// every measured frame draws the same load. The frame budget at 30 frames
// per second is 33.3 ms; the counter "budget_share" gives the mean frame's
// share of it, a plain fraction that the library prints with a seconds
// suffix. An anchor fills the screen the same number of times, so the
// frame time can be read against plain memory work of this machine. No pass
// mark.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/FileStream.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameFonts.h"
#include "game/kit/GameSheets.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/Compass.h"
#include "game/world/Effects.h"
#include "game/world/LightCircles.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/ChipSheets.h"
#include "scenario/Map.h"
#include "scenario/MapElement.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

constexpr int kSize = 30;
enum { kGrass = 1, kWaterA = 2, kWaterB = 3, kRock = 1, kWall = 2, kCut = 3, kWalker = 1, kGhost = 2 };

CSurfaceData* Surface(int id, int min, int max, int frames, int next) {
  auto* s = Named<CSurfaceData>(id, "s");
  s->m_MinThickness = min;
  s->m_MaxThickness = max;
  s->m_ChipsPerVariant = max - min + 1;
  for (int t = min; t <= max; ++t) {
    s->m_ChipX.push_back(40 * (t - 1) + 120 * (id - 1));
    s->m_ChipY.push_back(0);
  }
  s->m_AnimationFrames = frames;
  s->m_NextSurface.SetId(next);
  s->m_Standable = 1;
  return s;
}

CObjectData* Object(int id, int height, int frames, int cut) {
  auto* o = Named<CObjectData>(id, "o");
  o->m_Height = height;
  for (int f = 0; f < (cut == 0 && id == kCut ? 4 : 1); ++f) {
    o->m_ChipX.push_back(40 * (id - 1) + 40 * f);
    o->m_ChipY.push_back(0);
  }
  o->m_Directional = id == kCut;
  o->m_AnimationFrames = frames;
  o->m_Cutaway.SetId(cut);
  o->m_Standable = 1;
  return o;
}

CCharaData* Template(int id, bool translucent) {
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
  c->m_Translucent = translucent ? 1 : 0;
  for (CGrowthParam& curve : c->m_Growth) curve = CGrowthParam(10, 10, 1.0f);
  return c;
}

CDib* SheetOf(CDib& sheet, int w, int h) {
  sheet.Create(w, h);
  sheet.colorKey = 0xFF00FF;
  for (int x = 0; x < w; x += 40) sheet.FillRect(x, 0, 40, h, 0x406080 + x * 0x010101 % 0x808080);
  return &sheet;
}

struct BenchScene {
  std::string folder;
  CDib screen;
  std::unique_ptr<IGlyphSource> font;
  std::vector<CChara*> charas;
  bool ready = false;

  BenchScene() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumox-render-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    ScenarioTables tables;
    tables.Set(ScenarioTable::Surfaces,
               ChainOfThree(Surface(kGrass, 1, 3, 0, 0), Surface(kWaterA, 1, 1, 8, kWaterB),
                            Surface(kWaterB, 1, 1, 8, kWaterA)));
    tables.Set(ScenarioTable::Objects, ChainOfThree(Object(kRock, 1, 0, 0), Object(kWall, 2, 0, kCut),
                                                    Object(kCut, 2, 0, 0)));
    CCharaData* walker = Template(kWalker, false);
    walker->SetNext(Template(kGhost, true));
    tables.Set(ScenarioTable::Charas, walker);
    Bytes payload;
    const std::string path = folder + "/Main.lx2";
    if (!BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload) || !WriteScenarioFile(path, payload) ||
        !OpenScenario(path.c_str())) {
      return;
    }
    screen.Create(640, 480);
    g_Screen = &screen;
    SheetOf(g_SurfaceSheet, 360, 60);
    SheetOf(g_ObjectSheet, 320, 60);
    SheetOf(g_CharaSheet, 80, 60);
    SheetOf(g_CompassSheet, 64, 128);
    CreateLightCircles();
    g_CompassWindow.Init(0, 26, 4, 2, 1);
    font.reset(MakeFont({16, 400, false, 0x31, nullptr}));
    g_GameFont = font.get();
    ready = BuildMap() && PlaceCharas();
    g_BackColor = 0x102030;
    CenterCameraOnCell(15, 15, 1);
  }
  ~BenchScene() {
    // Each character unlinks itself from the map as it goes.
    for (CChara* c : charas) delete c;
    ClearMapCharas();
    ClearParticles();
    ClearStreaks();
    ClearPopupTexts();
    delete g_Map;
    g_Map = nullptr;
    g_GameFont = nullptr;
    g_Screen = nullptr;
    delete g_Scenario;
    g_Scenario = nullptr;
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  template <class R>
  static R* ChainOfThree(R* a, R* b, R* c) {
    a->SetNext(b);
    b->SetNext(c);
    return a;
  }

  static CSurfaceData* S(int id) { return static_cast<CSurfaceData*>(CNamedNode::FindById(g_Scenario->m_Surfaces, id)); }
  static CObjectData* O(int id) { return static_cast<CObjectData*>(CNamedNode::FindById(g_Scenario->m_Objects, id)); }

  bool BuildMap() {
    std::vector<CMapCell*> columns;
    int water = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const int index = kSize * y + x;
        const bool wet = y >= 25 && water < 20 && x < 20;
        CMapCell* bottom = new CMapCell(x, y, 0, 1 + (x + y) % 3, S(wet ? kWaterA : kGrass), 4);
        if (wet) {
          bottom->m_Thickness = 1;
          ++water;
        }
        if (index % 3 == 0) bottom->SetNext(new CMapCell(x, y, 2, 1, S(kGrass), 4));
        CMapCell* top = bottom->Topmost();
        if (y == 12 && x >= 5 && x < 25) {
          top->SetObjects(new CMapObject(x, y, 0, O(kWall), 4));
        } else if (index % 4 == 0) {
          top->SetObjects(new CMapObject(x, y, 0, O(kRock), 4));
        }
        columns.push_back(bottom);
      }
    }
    MapHeader header;
    header.name = "Bench";
    header.width = kSize;
    header.height = kSize;
    Bytes bytes;
    const bool built = BuildMapPayload(header, columns, bytes);
    for (CMapCell* c : columns) delete c;
    if (!built) return false;
    const std::string path = folder + "/bench.map";
    {
      CFileStream out;
      if (!out.Open(path.c_str(), true) || !out.Write(bytes.data(), static_cast<int>(bytes.size()))) return false;
    }
    CFileStream in;
    if (!in.Open(path.c_str(), false)) return false;
    g_Map = new CMap();
    CString leading;
    return leading.Load(in) && g_Map->Load(in);
  }

  bool PlaceCharas() {
    for (int n = 0; n < 50; ++n) {
      auto* c = new CChara(static_cast<CCharaData*>(CNamedNode::FindById(g_Scenario->m_Charas, n < 5 ? kGhost : kWalker)), 1);
      charas.push_back(c);
      if (!c->PutAt((n * 7) % kSize, (n * 11) % kSize, -1, n & 3, 3)) return false;
      if (n >= 5 && n < 8) c->SetFall(0.5f);
    }
    return true;
  }

  // Ten walkers keep stepping back and forth.
  void KeepStepping() {
    for (int n = 10; n < 20; ++n) {
      if (charas[n]->IsIdle()) charas[n]->QueueCommand((n & 1) ? 0 : 2, 1, 1);
    }
  }

  static void TopUpEffects() {
    while (CountParticles() < 40) {
      CParticle& p = CParticle::Create(0xC02020);
      p.x = 10.0f + CountParticles() % 10;
      p.y = 15.0f;
      p.h = 3.0f;
      p.size = 8.0f;
      p.shrink = 0.1f;
    }
    while (CountPopupTexts() < 10) {
      CPopupText& t = CPopupText::Create("1234", 0xFFFFFF);
      t.x = 12.0f + CountPopupTexts();
      t.y = 14.0f;
      t.h = 3.0f;
      t.fade = 0.02f;
    }
    while (CountStreaks() < 2) {
      CStreak& s = CStreak::Create(0xFFFFFF);
      s.x0 = 14.0f; s.y0 = 14.0f; s.h0 = 2.0f;
      s.x1 = 16.0f; s.y1 = 15.0f; s.h1 = 3.0f;
    }
  }
};

// The scene lives until the process ends and is never destroyed: at exit the
// world's own globals may already be gone, so only its folder is removed.
struct FolderRemover {
  std::string folder;
  ~FolderRemover() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

BenchScene& Scene() {
  static BenchScene& scene = *new BenchScene;
  static FolderRemover remover{scene.folder};
  return scene;
}

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

void BM_PlayFrameRender(benchmark::State& state) {
  BenchScene& scene = Scene();
  if (!scene.ready) {
    state.SkipWithError("the bench scenario could not be built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.KeepStepping();
    BenchScene::TopUpEffects();
    state.ResumeTiming();
    g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 1);
    DrawParticles(1);
    DrawStreaks(1);
    DrawPopupTexts(1);
    ShowCompass();
    benchmark::DoNotOptimize(scene.screen.Pixels());
  }
  state.counters["budget_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3 * kFrameBudgetMs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayFrameRender)->Unit(benchmark::kMillisecond);

// The anchor: the screen cleared as often, plain memory work of the same size.
void BM_AnchorScreenFill(benchmark::State& state) {
  CDib screen(640, 480);
  int colour = 0;
  for (auto _ : state) {
    screen.FillRect(0, 0, 640, 480, ++colour & 0xFFFFFF);
    benchmark::DoNotOptimize(screen.Pixels());
  }
}
BENCHMARK(BM_AnchorScreenFill)->Unit(benchmark::kMillisecond);

}  // namespace
