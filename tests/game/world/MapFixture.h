#pragma once
// The base of the map-world tests: a scenario with standable and
// unstandable surfaces and objects, a walker template (speed 5, life 50,
// thickness 1, dash 200), factions 1 and 2, and maps built column by column
// and loaded as g_Map. Everything the world holds is cleared afterwards.

#include <functional>
#include <vector>

#include "WorldTest.h"
#include "foundation/core/CString.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "game/world/WorldHooks.h"
#include "game/world/CharaStatus.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "support/WorldTeardown.h"

enum MapIds { kGround = 1, kSlab = 2, kBox = 1, kPole = 2, kWalker = 1, kFaction1 = 1, kFaction2 = 2, kFaction3 = 3 };

class MapTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallWorldHooks();
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, kGround, "ground")->m_Standable = 1;
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, kSlab, "slab")->m_Standable = 0;
    auto* box = records.Add<CObjectData>(ScenarioTable::Objects, kBox, "box");
    box->m_Standable = 1;
    box->m_Height = 1;
    auto* pole = records.Add<CObjectData>(ScenarioTable::Objects, kPole, "pole");
    pole->m_Standable = 0;
    pole->m_Height = 2;
    auto* walker = records.Template(kWalker, "W", 10, 100, {});
    walker->m_Growth[kCurveLife] = CGrowthParam(50, 50, 1.0f);
    walker->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    walker->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    pendingFaction1 = records.Add<CGroupData>(ScenarioTable::Groups, kFaction1, "F1");
    records.Add<CGroupData>(ScenarioTable::Groups, kFaction2, "F2");
    ExtendRecords();
    Open();
  }
  void TearDown() override {
    TearDownWorld();
    g_ViewDir = 0;
    WorldTest::TearDown();
  }
  virtual void ExtendRecords() {}
  CGroupData* pendingFaction1 = nullptr;  // until Open

  CSurfaceData* Surface(int id) { return Rec<CSurfaceData>(ScenarioTable::Surfaces, id); }
  CObjectData* Object(int id) { return Rec<CObjectData>(ScenarioTable::Objects, id); }

  // A w x h map whose columns come from make (the bottom block of each,
  // built with the open scenario's records), loaded as g_Map.
  void BuildMap(int w, int h, const std::function<CMapCell*(int, int)>& make);
  // Every column one ground block of thickness `level`.
  void FlatMap(int w, int h, int level) {
    BuildMap(w, h, [&](int x, int y) { return new CMapCell(x, y, 0, level, Surface(kGround), 4); });
  }
  // A block on top of a column (and objects on a block).
  static CMapCell* Stack(CMapCell* bottom, CMapCell* block) {
    bottom->Topmost()->SetNext(block);
    return bottom;
  }
  CMapObject* ObjectOn(CMapCell* cell, int gap, int id) {
    auto* o = new CMapObject(cell->m_X, cell->m_Y, gap, Object(id), 4);
    if (cell->m_Objects) {
      cell->m_Objects->Last()->SetNext(o);
    } else {
      cell->m_Objects = o;
    }
    return o;
  }

  // A living walker, not yet on the map; deleted by the tear-down.
  CChara* Walker(int thickness = 1) {
    auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kWalker), 1);
    c->m_Thickness = thickness;
    return c;
  }
  CChara* WalkerAt(int x, int y, int level = -1, int mode = 2) {
    CChara* c = Walker();
    EXPECT_TRUE(c->PutAt(x, y, level, 0, mode));
    return c;
  }
  // The characters of a top's list, head first.
  static std::vector<CChara*> ListOf(CCharaRef* head) {
    std::vector<CChara*> out;
    for (CCharaRef* e = head; e; e = e->Next()) out.push_back(e->GetChara());
    return out;
  }
  // One map pass advancing the frame.
  static void Frame() { g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 1); }
};
