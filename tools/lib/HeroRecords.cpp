/*
 * Builds a small set of records that refer to one another by id and hands each chain's head to
 * ScenarioTables, which owns it from then on. The ids in the links have to match those given to
 * Named in the other tables: the bow's slots, its ammunition category and the hero's belongings
 * all depend on that.
 */
#include "tools/lib/HeroRecords.h"

#include <initializer_list>
#include <utility>

#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

CDisorderData* Poison() {
  auto* poison = Named<CDisorderData>(1, "毒");
  poison->m_Label = "毒";
  poison->m_LabelColor = 0x80FF80;
  auto* effect = new CDisorderEffect();
  effect->m_Type = 3;
  effect->m_Value = -5.0f;
  poison->m_Effects.Set(effect);
  auto* end = new CDisorderEndCondition();
  end->m_Kind = 0;
  end->m_Value = 10;
  poison->m_EndConditions.Set(end);
  return poison;
}

// Returns the head of a chain with ids 1 to 4; the ascending order is what CheckTable demands when
// the table is written.
CItemData* Items() {
  auto* bow = Named<CWeaponData>(1, "ショートボウ");
  bow->m_Weight = 3;
  // Slots 1 and 2 are the right and the left hand set in AddHeroRecords.
  bow->m_Slots.Set(LinksTo<CEquipItemSlotLink>({1, 2}));
  bow->m_Attack = 10;
  bow->m_HitRate = 50;
  bow->m_Projectile = 1;
  bow->m_MinRange = 2;
  bow->m_MaxRange = 6;
  // Category 2 is the one the arrows below carry, which ties them to this bow; the bow itself is
  // in category 1.
  bow->m_AmmoCategory.SetId(2);
  bow->m_Categories.Set(LinkTo<CItemCategoryLink>(1));
  auto* arrows = Named<CAccessoryData>(2, "木の矢");
  arrows->m_Weight = 1;
  arrows->m_AttackBonus = 3;
  arrows->m_RangeBonus = 2;
  arrows->m_Categories.Set(LinkTo<CItemCategoryLink>(2));
  auto* armor = Named<CArmorData>(3, "革の鎧");
  armor->m_Weight = 4;
  armor->m_Slots.Set(LinkTo<CEquipItemSlotLink>(3));
  armor->m_Defense = 5;
  auto* roomy = new CArmorModifier();
  roomy->m_Type = 7;
  roomy->m_Value = 1.5f;
  armor->m_Modifiers.Set(roomy);
  auto* herb = Named<CConsumableData>(4, "薬草");
  herb->m_Weight = 1;
  // The links are set last, once all four records exist; a record left out here would be missing
  // from the table.
  bow->SetNext(arrows);
  arrows->SetNext(armor);
  armor->SetNext(herb);
  return bow;
}

// One form whose standing slot has one frame of height 3.
CCharaForm* StandingForm() {
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = 3;
  // The four chips lie side by side at x 0, 40, 80 and 120, one for each facing.
  for (int d = 0; d < 4; ++d) frame->m_ChipX[d] = 40 * d;
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  return form;
}

CCharaData* Hero() {
  auto* hero = Named<CCharaData>(1, "アレン");
  hero->m_Forms.Set(StandingForm());
  hero->m_LevelLimit = 10;
  hero->m_BagCapacity = 20;
  hero->m_Growth[2] = CGrowthParam(50, 500, 1.0f);   // life
  hero->m_Growth[4] = CGrowthParam(10, 100, 1.0f);   // attack
  hero->m_Growth[5] = CGrowthParam(5, 50, 1.0f);     // defence
  hero->m_Growth[9] = CGrowthParam(80, 80, 1.0f);    // hit rate
  hero->m_EquipSlots.Set(LinksTo<CEquipSlotLink>({1, 2, 3}));
  CItemStackData* items = nullptr;
  // Each entry is put in front of the earlier ones, so the ids are listed backwards: 3, 2, 1 here
  // gives a list that runs bow, ten arrows, armor.
  for (auto [id, count] : {std::pair{3, 1}, std::pair{2, 10}, std::pair{1, 1}}) {
    auto* entry = LinkTo<CItemStackData>(id);
    entry->m_Count = count;
    entry->SetNext(items);
    items = entry;
  }
  hero->m_Items.Set(items);
  // The grants name skill 1 and magic 1, the single records of their tables.
  auto* skill = LinkTo<CSkillGrant>(1);
  skill->m_SkillLevel = 1;
  skill->m_CharaLevel = 1;
  hero->m_Skills.Set(skill);
  auto* magic = LinkTo<CMagicGrant>(1);
  magic->m_CharaLevel = 3;
  hero->m_Magic.Set(magic);
  auto* rule = new CItemCategoryGroup();
  rule->m_FormIndex = 1;
  rule->m_Categories.Set(LinkTo<CItemCategoryLink>(1));
  hero->m_FormRules.Set(rule);
  return hero;
}

}  // namespace

// The calls may come in any order, since the tables refer to each other by id and each call fills
// its own slot. A table already set is deleted and replaced.
void AddHeroRecords(ScenarioTables& tables) {
  // The innermost call makes the last record, so the chain runs 1, 2, 3.
  tables.Set(ScenarioTable::EquipSlots,
             Named<CEquipSlotData>(1, "右手", Named<CEquipSlotData>(2, "左手", Named<CEquipSlotData>(3, "体"))));
  tables.Set(ScenarioTable::ItemCategories, Named<CItemCategoryData>(1, "弓", Named<CItemCategoryData>(2, "矢")));
  tables.Set(ScenarioTable::Disorders, Poison());
  auto* archery = Named<CSkillData>(1, "弓術");
  archery->m_MaxLevel = 3;
  tables.Set(ScenarioTable::Skills, archery);
  tables.Set(ScenarioTable::Magic, Named<CMagicData>(1, "ファイア"));
  tables.Set(ScenarioTable::Items, Items());
  tables.Set(ScenarioTable::Charas, Hero());
}
