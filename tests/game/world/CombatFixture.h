#pragma once
// Two fighters on a flat 7 x 7 map with the demo's combat numbers: unarmed
// critical 5, critical damage 150, front 100, side 150, back 200. Both
// templates have level limit 1, so every curve gives its minimum: attack 40,
// defence 10, life 100, hit rate 100, experience yield 100, money yield 50.
// Their factions are enemies both ways; the blood setting is off.

#include <memory>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "foundation/core/Random.h"
#include "game/saves/Config.h"
#include "game/world/Combat.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Effects.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/PlaySettings.h"
#include "scenario/Scenario.h"

enum CombatIds {
  kFighter = 10, kFoe = 11, kBody = 1, kMirror = 30, kPusher = 31, kLeech = 32, kStinger = 33, kWard = 34,
  kJelly = 35, kRegen = 36, kX = 1, kY = 2, kSting = 1, kWeaken = 2
};

struct SpawnedText {
  std::string text;
  std::uint32_t colour;
  float h;
};

class CombatTest : public MapTest {
 protected:
  void ExtendRecords() override {
    records.Slot(kBody, "Body");
    auto* x = records.Attribute(kX, "X");
    auto* rate = LinkChain<CAttributeRate>({kY});
    rate->m_Rate = -50;
    x->m_Rates.Set(rate);
    records.Attribute(kY, "Y");
    Fighter(kFighter, "A");
    Fighter(kFoe, "T")->m_KnockDownText = "やられた";
    auto* mirror = records.Equipment<CArmorData>(kMirror, "Mirror", 0, {kBody});
    mirror->m_Defense = 0;
    mirror->m_Modifiers.Set(MakeModifier<CArmorModifier>(6, 30.0f));
    records.Disorder(kSting, "Sting");
    auto* weaken = records.Disorder(kWeaken, "Weaken");
    auto* effect = new CDisorderEffect();
    effect->m_Type = 3;
    effect->m_Value = -5.0f;
    weaken->m_Effects.Set(effect);
    Weapon(kPusher, "Pusher", MakeModifier<CWeaponModifier>(8, 100.0f));
    Weapon(kLeech, "Leech", MakeModifier<CWeaponModifier>(6, 50.0f));
    Weapon(kStinger, "Stinger", MakeModifier<CWeaponModifier>(5, 100.0f, kSting));
    Weapon(kRegen, "Regen", MakeModifier<CWeaponModifier>(2, 3.0f));
    records.Equipment<CArmorData>(kWard, "Ward", 0, {kBody})->m_Modifiers.Set(
        MakeModifier<CArmorModifier>(5, 50.0f, kSting));
    records.ItemOf<CItemData>(kJelly, "Jelly", 1);
    ExtendCombatRecords();
  }
  virtual void ExtendCombatRecords() {}
  // A melee weapon of attack 0 and hit rate 100 with one modifier.
  void Weapon(int id, const char* name, CWeaponModifier* modifier) {
    auto* w = records.Equipment<CWeaponData>(id, name, 0, {kBody});
    w->m_Modifiers.Set(modifier);
  }
  void Wear(CChara* c, int id) { ASSERT_EQ(c->Equip(Rec<CItemData>(ScenarioTable::Items, id), c->GetBag()), 0); }

  CCharaData* Fighter(int id, const char* name) {
    auto* t = records.Template(id, name, 1, 100, {kBody});
    t->m_Growth[kCurveAttack] = CGrowthParam(40, 40, 1.0f);
    t->m_Growth[kCurveDefense] = CGrowthParam(10, 10, 1.0f);
    t->m_Growth[kCurveLife] = CGrowthParam(100, 100, 1.0f);
    t->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
    t->m_Growth[kCurveExpYield] = CGrowthParam(100, 100, 1.0f);
    t->m_Growth[kCurveMoneyYield] = CGrowthParam(50, 50, 1.0f);
    t->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    t->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    if (id == kFoe) t->m_Attributes.Set(LinkChain<CCharaAttributeLink>({kY}));
    return t;
  }

  void SetUp() override {
    MapTest::SetUp();
    // Another test may leave the camera anywhere; the fall is drawn here.
    g_CameraX = g_CameraY = 0;
    FlatMap(7, 7, 1);
    const int numbers[] = {5, 150, 100, 150, 200, 1};
    for (int i = 0; i < 6; ++i) g_Scenario->m_Numbers[i].value = numbers[i];
    g_ShowBlood = 0;
    ClearGroups();
    // The world deletes every group it made at the tear-down.
    auto* heroes = new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction1));
    auto* monsters = new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction2));
    AddGroup(kFaction1, heroes);
    AddGroup(kFaction2, monsters);
    heroes->SetRelation(monsters, 2);
    monsters->SetRelation(heroes, 2);
    SetPopupSpawnHook([this](CPopupText& p) { texts.push_back({p.text.GetText(), p.colour, p.h}); });
  }
  void TearDown() override {
    SetPopupSpawnHook({});
    g_ShowBlood = 1;
    ClearPopupTexts();
    ClearParticles();
    ClearStreaks();
    MapTest::TearDown();
  }

  CChara* Put(int templateId, int x, int y, int dir, int faction) {
    auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, templateId), 1);
    c->m_Thickness = 1;
    c->SetGroup(FindGroup(faction));
    EXPECT_TRUE(c->PutAt(x, y, -1, dir, 2));
    return c;
  }
  // A on (2, 3) facing +x, registered, with a full gauge; T on (3, 3).
  void Arena(int foeDir) {
    a = Put(kFighter, 2, 3, 2, kFaction1);
    RegisterChara(1, a);
    a->Status(kAction) = a->GetStatus(kActionMax);
    t = Put(kFoe, 3, 3, foeDir, kFaction2);
  }
  // How many numbers the generator gave since it was seeded with seed.
  static int Drawn(std::uint32_t seed) {
    const std::uint32_t now = GetRandomSeed();
    SeedRandom(seed);
    int n = 0;
    while (GetRandomSeed() != now && n < 100000) {
      NextRandom();
      ++n;
    }
    SeedRandom(now);
    return n;
  }

  CChara* a = nullptr;
  CChara* t = nullptr;
  std::vector<SpawnedText> texts;
};
