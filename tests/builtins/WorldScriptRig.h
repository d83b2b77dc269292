#pragma once
// A small world that scripts act on, made by scripts themselves: a 10 x 10
// map of ground, the controlled hero and a companion registered under keys
// 1 and 2 in party 1 (faction 1), the hero with two herbs and 50 in money,
// a monster of faction 2 (at war with 1), and item box 1 holding one herb.
// The scenario also has a crate object, a magic, a skill and an ailment,
// each with id 1. The program is compiled from the world's
// own functions followed by the test's text, so test functions can use the
// world's variables (hero, mate, monster, none).

#include <memory>
#include <string>
#include <vector>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/kit/WindowRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/Group.h"
#include "game/world/ItemBoxes.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/ItemData.h"
#include "scenario/Map.h"
#include "scenario/MapElement.h"
#include "scenario/SmallRecords.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

inline constexpr char kWorldScript[] = R"(
void* hero; void* mate; void* monster; void* none;

void MakeParty() {
  hero = CreateChara(1, 1); mate = CreateChara(1, 1);
  RegisterChara(1, hero); RegisterChara(2, mate);
  RegisterParty(1, "P");
  SetCharaParty(hero, 1); SetCharaParty(mate, 1);
  SetCharaGroup(hero, 1); SetCharaGroup(mate, 1);
  SetGroupRelation(1, 2, 2, 1);
  SetCurrentChara(hero);
  GiveCharaItem(hero, 3, 2);
  GiveCharaMoney(hero, 50);
}
void PlaceWorld() {
  PutChara(hero, 2, 2, -1, 0);
  PutChara(mate, 3, 2, -1, 0);
  monster = CreateChara(2, 1);
  SetCharaGroup(monster, 2);
  PutChara(monster, 7, 7, -1, 2);
  InitItemBox(1, "Box", 10);
  AddBoxItem(1, 3, 1);
}
)";

class WorldScriptTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    hero->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    hero->m_Growth[kCurveAttack] = CGrowthParam(5, 50, 1.0f);
    auto* monster = records.Template(2, "Slime", 10, 5, {});
    monster->m_Growth[kCurveLife] = CGrowthParam(20, 200, 1.0f);
    monster->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    monster->m_SightRange = 2;
    monster->m_Behaviour = 0;
    hero->m_Growth[kCurveExperience] = CGrowthParam(100, 10000, 1.0f);
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    auto* crate = records.Add<CObjectData>(ScenarioTable::Objects, 1, "crate");
    crate->m_Standable = 1;
    crate->m_Height = 1;
    records.ItemOf<CItemData>(3, "Herb", 1);
    records.Magic(1, "Fire");
    records.Skill(1, "Archery", 3);
    records.Disorder(1, "Poison");
    records.Add<CGroupData>(ScenarioTable::Groups, 1, "Party");
    records.Add<CGroupData>(ScenarioTable::Groups, 2, "Monsters");
    ASSERT_TRUE(records.Open(dir, Header()));
    g_CompassWindow.Init(0, 26, 4, 2, 1);
  }
  void TearDown() override {
    EndWorld();
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  // The scenario header the world opens with.
  virtual ScenarioHeader Header() { return ScenarioHeader::Blank(); }

  // The program of the world's functions and the text, with the party made
  // (MakeParty) and, unless asked not to, the world placed (PlaceWorld).
  void StartWorld(const std::string& text, bool place = true) {
    for (CNamedNode* g = ScenarioTableHead(ScenarioTable::Groups); g; g = static_cast<CNamedNode*>(g->GetNext()))
      AddGroupFromRecord(*static_cast<CGroupData*>(g));
    LoadFlatMap();
    program_ = std::make_unique<CCompiledProgram>();
    program_->Compile(std::string(kWorldScript) + text);
    ASSERT_EQ(program_->TakeLog(), "");
    ASSERT_TRUE(program_->Run("MakeParty"));
    if (place) {
      ASSERT_TRUE(program_->Run("PlaceWorld"));
    }
    ForgetFlips();
  }
  // A 10 x 10 map of one ground block per column, loaded as a map file is.
  void LoadFlatMap() {
    MapHeader header;
    header.name = "Flat";
    header.width = 10;
    header.height = 10;
    std::vector<CMapCell*> columns;
    auto* ground = Rec<CSurfaceData>(ScenarioTable::Surfaces, 1);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) columns.push_back(new CMapCell(x, y, 0, 1, ground, 4));
    }
    Bytes bytes;
    const bool built = BuildMapPayload(header, columns, bytes);
    for (CMapCell* c : columns) delete c;
    ASSERT_TRUE(built);
    CFileStream stream;
    ASSERT_TRUE(OpenOverBytes(dir, bytes, stream));
    g_Map = new CMap();
    CString leading;
    ASSERT_TRUE(leading.Load(stream) && g_Map->Load(stream));
  }
  // Takes the world and the program down (what a new run starts without).
  void EndWorld() {
    SetWorldCallHook({});
    ClearUseEvents();
    ClearParticles();
    ClearItemBoxes();
    TearDownWorld();
    ClearArrivalAndView();
    program_.reset();
  }

  bool Run(const char* f) { return program_->Run(f); }
  int Int(const char* name) { return program_->Int(name); }
  ScriptAddr Cell(const char* name) { return program_->VariableCell(name); }
  std::uint32_t Handle(const char* name) { return ReadScript<ScriptAddr>(Cell(name)); }
  CChara* Chara(const char* name) { return FindCharaByHandle(Handle(name)); }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CCompiledProgram> program_;
};
