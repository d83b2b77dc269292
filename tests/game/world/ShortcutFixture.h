/*
 * Gives each test an opened scenario of five items, two magics, one skill and one character
 * template, with a hero made from it as the controlled character. The shortcut slots and menu
 * positions are globals, so they are emptied both before and after a test to keep one test from
 * leaking into the next. Records are added before records.Open, and the lookups through Rec, the
 * hero's included, come after it. Tests fill slots, bag and learned magic themselves and read back
 * the count of casts, which a character call hook keeps.
 */
#pragma once
// A controlled hero with a bag, a scenario of the items and magic that the
// shortcut slots hold, and the menus driven by scripted answers.

#include <memory>

#include "game/ui/MenuScript.h"
#include "game/ui/ShortcutMenu.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/UseEvents.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

class ShortcutTest : public MenuScriptTest {
 protected:
  // Ids count per table, so kPotion, kLore, kSpark and kHero can all be 1 without clashing.
  enum { kPotion = 1, kSword = 2, kStone = 3, kManual = 4, kTome = 5, kLore = 1, kSpark = 1, kDrain = 2, kHero = 1 };

  void SetUp() override {
    MenuScriptTest::SetUp();
    records.Skill(kLore, "Lore", 3);
    records.ItemOf<CItemData>(kPotion, "ポーション", 1)->m_PictureSize = 1;
    records.Equipment<CWeaponData>(kSword, "Sword", 1, {});
    records.ItemOf<CItemData>(kStone, "Stone", 1)->m_RequiredLevel = 5;
    auto* requirement = LinkChain<CSkillRequirement>({kLore});
    requirement->m_Level = 2;
    records.ItemOf<CItemData>(kManual, "Manual", 1)->m_SkillRequirements.Set(requirement);
    auto* tome = records.ItemOf<CMagicBookData>(kTome, "Tome", 1);
    tome->m_Magic.SetId(kSpark);
    tome->m_Consumed = 1;
    records.Magic(kSpark, "Spark")->m_MagicCost = 5;
    records.Magic(kDrain, "Drain")->m_LifeCost = 20;
    records.Template(kHero, "Hero", 10, 100, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    const std::pair<int, const char*> terms[] = {{0, "アイテム"}, {1, "魔法"},   {3, "スキル"}, {8, "戻る"},
                                                 {9, "レベル"},   {12, "HP"},    {13, "MP"},    {64, "使う"},
                                                 {65, "唱える"},  {75, "ショートカット"}};
    for (auto [n, text] : terms) header.terms[n] = text;
    header.colors[1] = 0x111111;
    ASSERT_TRUE(records.Open(dir, header));
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
    // A full gauge and full life leave the hero free to act. kMagic is not set here, so a test
    // that casts Spark, at a cost of 5, sets it first.
    for (int i : {kAction, kActionMax, kLife, kLifeMax}) hero->Status(i) = 10.0f;
    g_ControlledChara = hero.get();
    for (CShortcut& slot : g_CommonShortcuts) slot.Clear();
    g_ShortcutPage = g_CommonSlotPos = g_PersonalSlotPos = g_SlotMenuPos = 0;
    SetCharaCallHook([this](const char* name, CChara*) {
      if (std::string(name) == "ExecuteMagic") ++casts;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is taken out before the fixture goes away.
    SetCharaCallHook({});
    for (CShortcut& slot : g_CommonShortcuts) slot.Clear();
    g_ShortcutPage = g_CommonSlotPos = g_PersonalSlotPos = g_SlotMenuPos = 0;
    ClearUseEvents();
    // The global is a plain pointer into hero and is cleared before the hero is deleted.
    g_ControlledChara = nullptr;
    hero.reset();
    TearDownWorld();
    CloseWorldScenario();
    MenuScriptTest::TearDown();
  }
  CItemData* Item(int id) { return Rec<CItemData>(ScenarioTable::Items, id); }
  CMagicData* Magic(int id) { return Rec<CMagicData>(ScenarioTable::Magic, id); }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CChara> hero;
  int casts = 0;
};
