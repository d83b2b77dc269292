/*
 * Builds a small scenario in a temporary directory, makes a hero from it and puts him in control,
 * so that ExecuteShop runs on known goods and money. The goods list, the menu cursors and the
 * controlled character are globals, so they are reset around each test. The hero is made from a
 * record of the open scenario, so he comes after records.Open and goes before CloseWorldScenario.
 */
#pragma once
// A controlled hero with money in its bag, goods of known prices and weights,
// and the shop's and inn's menus driven by scripted answers.

#include <memory>

#include "game/ui/MenuScript.h"
#include "game/ui/Shop.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ShopItems.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

class ShopTest : public MenuScriptTest {
 protected:
  enum { kPotion = 1, kRock = 2, kHero = 1 };

  void SetUp() override {
    MenuScriptTest::SetUp();
    records.ItemOf<CItemData>(kPotion, "ポーション", 1)->m_Price = 50;
    records.ItemOf<CItemData>(kRock, "Rock", 60)->m_Price = 10;
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    records.Template(kHero, "Hero", 10, 100, {})->m_Growth[kCurveLife] = CGrowthParam(50, 50, 1.0f);
    ScenarioHeader header = ScenarioHeader::Blank();
    const std::pair<int, const char*> terms[] = {{8, "戻る"},       {21, "重量"}, {23, "所持金"},
                                                 {24, "ゴールド"}, {50, "個数"}, {63, "詳細"}};
    for (auto [n, text] : terms) header.terms[n] = text;
    // These three colours turn up in the dumped lines as {111111}, {333333} and {444444}, so a
    // test can tell which one a price took.
    header.colors[1] = 0x111111;
    header.colors[3] = 0x333333;
    header.colors[4] = 0x444444;
    ASSERT_TRUE(records.Open(dir, header));
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    g_ControlledChara = hero.get();
    InitShop();
    g_ShopMenuCursor = g_InnMenuCursor = 0;
  }
  void TearDown() override {
    InitShop();
    g_ShopMenuCursor = g_InnMenuCursor = 0;
    g_ControlledChara = nullptr;
    hero.reset();
    TearDownWorld();
    CloseWorldScenario();
    MenuScriptTest::TearDown();
  }
  CItemData* Item(int id) { return Rec<CItemData>(ScenarioTable::Items, id); }
  CItemBag& Bag() { return *hero->GetBag(); }
  // ChangeMoney takes a difference: going from 150 to 600 passes 450.
  void SetMoney(int money) { Bag().ChangeMoney(money - Bag().GetMoney()); }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CChara> hero;
};
