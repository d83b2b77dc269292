#include "tools/lib/DemoRecords.h"

#include "scenario/CharaData.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/DemoSheets.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

// The head slot the demo adds to the hero's right hand, left hand and body.
constexpr int kHeadSlot = 4;

template <class Node>
Node* Last(Node* head) {
  while (head->GetNext()) head = static_cast<Node*>(head->GetNext());
  return head;
}

// A standing form of one frame, three levels high, from a row of the sheet.
CCharaForm* FormFromRow(DemoChipRow row) {
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = 3;
  for (int d = 0; d < 4; ++d) {
    frame->m_ChipX[d] = 40 * d;
    frame->m_ChipY[d] = DemoChipTop(row);
  }
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  return form;
}

void SetIcon(CItemData* item, DemoIcon icon) {
  item->m_PictureX = 64 * static_cast<int>(icon);
  item->m_PictureY = 0;
  item->m_PictureSize = 1;
}

// The companion casts the heal and carries a little; she walks at the
// hero's pace.
CCharaData* Companion() {
  auto* mage = Named<CCharaData>(demo::kCompanion, "リナ");
  mage->m_Forms.Set(FormFromRow(DemoChipRow::Companion));
  mage->m_LevelLimit = 10;
  mage->m_BagCapacity = 10;
  mage->m_Growth[2] = CGrowthParam(40, 400, 1.0f);  // life
  mage->m_Growth[3] = CGrowthParam(30, 300, 1.0f);  // magic gauge
  mage->m_Growth[4] = CGrowthParam(6, 60, 1.0f);    // attack
  mage->m_Growth[6] = CGrowthParam(12, 120, 1.0f);  // magic power
  mage->m_Growth[8] = CGrowthParam(5, 5, 1.0f);     // speed
  auto* heal = LinkTo<CMagicGrant>(demo::kHeal);
  heal->m_CharaLevel = 1;
  mage->m_Magic.Set(heal);
  return mage;
}

// Slimes chase what they see and bite. They see across the field, so the
// three come together: a fair fight for the two, but too much for the
// companion alone while the hero stands still. Her heal is modest and dear,
// so that it slows the fall without stopping it.
CCharaData* Slime() {
  auto* slime = Named<CCharaData>(demo::kSlime, "スライム");
  slime->m_Forms.Set(FormFromRow(DemoChipRow::Monster));
  slime->m_LevelLimit = 10;
  slime->m_SightRange = 12;
  slime->m_Behaviour = 0;
  slime->m_DebrisColor = 0x40C040;
  slime->m_Growth[2] = CGrowthParam(60, 600, 1.0f);   // life
  slime->m_Growth[4] = CGrowthParam(24, 240, 1.0f);   // attack
  slime->m_Growth[5] = CGrowthParam(10, 100, 1.0f);   // defence
  slime->m_Growth[8] = CGrowthParam(3, 3, 1.0f);      // speed
  slime->m_Growth[11] = CGrowthParam(40, 400, 1.0f);  // experience yield
  slime->m_Growth[12] = CGrowthParam(15, 150, 1.0f);  // money yield
  return slime;
}

// Townspeople never walk off: they stand where the town puts them. Each has
// a look of its own, so that the shop and the inn can be told apart.
CCharaData* Townsperson(int id, const char* name, DemoChipRow row) {
  auto* person = Named<CCharaData>(id, name);
  person->m_Forms.Set(FormFromRow(row));
  person->m_Behaviour = 5;
  person->m_SightRange = 1;
  return person;
}

CCharaData* Townspeople() {
  CCharaData* shopkeeper = Townsperson(demo::kShopkeeper, "道具屋", DemoChipRow::Shopkeeper);
  CCharaData* innkeeper = Townsperson(demo::kInnkeeper, "宿屋", DemoChipRow::Innkeeper);
  shopkeeper->SetNext(innkeeper);
  innkeeper->SetNext(Townsperson(demo::kVillager, "村人", DemoChipRow::Villager));
  return shopkeeper;
}

// The hero's starting gear: the sword in his right hand and the armour on
// his body; the bow and its arrows of the shared template are not his.
CItemStackData* HeroGear() {
  auto* sword = LinkTo<CItemStackData>(demo::kSword);
  sword->SetNext(LinkTo<CItemStackData>(demo::kArmor));
  return sword;
}

void AddItems(ScenarioTables& tables) {
  auto* items = static_cast<CItemData*>(tables.Head(ScenarioTable::Items));
  const DemoIcon icons[] = {DemoIcon::Bow, DemoIcon::Arrows, DemoIcon::Armor, DemoIcon::Potion};
  int index = 0;
  for (CItemData* item = items; item && index < 4; item = static_cast<CItemData*>(item->GetNext())) {
    SetIcon(item, icons[index++]);
  }
  auto* potion = static_cast<CConsumableData*>(Last(items));
  potion->m_LifeRecovery = 30;
  potion->m_Price = 10;
  potion->m_Description = "ライフを30回復する。";
  auto* sword = Named<CWeaponData>(demo::kSword, "ショートソード");
  sword->m_Weight = 3;
  sword->m_Price = 80;
  sword->m_Slots.Set(LinkTo<CEquipItemSlotLink>(1));
  sword->m_Attack = 8;
  sword->m_HitRate = 90;
  sword->m_Description = "よく切れる短い剣。";
  SetIcon(sword, DemoIcon::Sword);
  auto* helm = Named<CArmorData>(demo::kHelm, "革の帽子");
  helm->m_Weight = 2;
  helm->m_Price = 40;
  helm->m_Slots.Set(LinkTo<CEquipItemSlotLink>(kHeadSlot));
  helm->m_Defense = 3;
  helm->m_Description = "頭を守る革の帽子。";
  SetIcon(helm, DemoIcon::Armor);
  auto* key = Named<CItemData>(demo::kKey, "古い鍵");
  key->m_Weight = 1;
  key->m_Description = "宝箱に入っていた鍵。";
  key->m_Categories.Set(LinkTo<CItemCategoryLink>(3));
  SetIcon(key, DemoIcon::Key);
  potion->SetNext(sword);
  sword->SetNext(key);
  key->SetNext(helm);
  // The key is a keepsake: it cannot be thrown away, sold or handed over.
  auto* keepsake = Named<CItemCategoryData>(3, "大切な物");
  keepsake->m_NoDiscard = 1;
  keepsake->m_NoSell = 1;
  keepsake->m_NoTransfer = 1;
  Last(static_cast<CItemCategoryData*>(tables.Head(ScenarioTable::ItemCategories)))->SetNext(keepsake);
}

CMagicData* Magic() {
  auto* fire = Named<CSingleAttackMagicData>(demo::kFire, "ファイア");
  fire->m_MagicCost = 4;
  fire->m_Description = "火の玉を放つ。";
  fire->m_Reach.powerRate = 150;
  fire->m_Reach.minRange = 1;
  fire->m_Reach.maxRange = 6;
  fire->m_Reach.colorA = 0xFF8020;
  fire->m_Reach.colorB = 0xFFE080;
  auto* heal = Named<CHealMagicData>(demo::kHeal, "ヒール");
  heal->m_MagicCost = 8;
  heal->m_Description = "仲間のライフを回復する。";
  heal->m_Reach.powerRate = 100;
  heal->m_Reach.minRange = 0;
  heal->m_Reach.maxRange = 5;
  heal->m_Reach.colorA = 0x80FF80;
  heal->m_Reach.colorB = 0xFFFFFF;
  fire->SetNext(heal);
  return fire;
}

CGroupData* Faction(int id, const char* name, int enemy) {
  auto* group = Named<CGroupData>(id, name);
  auto* relation = LinkTo<CGroupRelation>(enemy);
  relation->m_Value = 2;
  group->m_Relations.Set(relation);
  return group;
}

}  // namespace

void AddDemoRecords(ScenarioTables& tables) {
  auto* hero = static_cast<CCharaData*>(tables.Head(ScenarioTable::Charas));
  // 200 experience a level: three slimes give 240, so a hero who fights
  // gains his first level within a visit or two of the field.
  hero->m_Growth[0] = CGrowthParam(0, 1800, 1.0f);  // experience
  hero->m_Growth[3] = CGrowthParam(20, 200, 1.0f);  // magic gauge
  // A stronger, steadier fighter than the shared template: fighting pays.
  hero->m_Growth[4] = CGrowthParam(18, 180, 1.0f);   // attack
  hero->m_Growth[9] = CGrowthParam(100, 100, 1.0f);  // hit rate
  hero->m_Growth[6] = CGrowthParam(10, 100, 1.0f);  // magic power
  hero->m_Growth[8] = CGrowthParam(5, 5, 1.0f);     // speed
  hero->m_Items.Set(HeroGear());
  Last(static_cast<CEquipSlotData*>(tables.Head(ScenarioTable::EquipSlots)))->SetNext(Named<CEquipSlotData>(kHeadSlot, "頭"));
  CEquipSlotLink* slots = nullptr;
  for (int id = kHeadSlot; id >= 1; --id) {
    auto* link = LinkTo<CEquipSlotLink>(id);
    link->SetNext(slots);
    slots = link;
  }
  hero->m_EquipSlots.Set(slots);
  CCharaData* companion = Companion();
  CCharaData* slime = Slime();
  hero->SetNext(companion);
  companion->SetNext(slime);
  slime->SetNext(Townspeople());
  AddItems(tables);
  tables.Set(ScenarioTable::Magic, Magic());
  CGroupData* party = Faction(demo::kParty, "味方", demo::kMonsters);
  party->SetNext(Faction(demo::kMonsters, "魔物", demo::kParty));
  tables.Set(ScenarioTable::Groups, party);
}
