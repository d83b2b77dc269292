/*
 * Builds scenario and map payloads in memory, writes them as files into a temporary folder and
 * opens them. Records and links are allocated one by one, chained, and put into a ScenarioTables
 * by FillFullFixture; the payload builders turn these tables and a header into bytes, and
 * PutScenario writes the bytes to a file that OpenScenario can read. Links carry only an id while
 * the tables are being built, so a record may name another that is added later. An opened scenario
 * and map live in the globals g_Scenario and g_Map, which the test class deletes after a test. The
 * map payload needs filled tables first, because its columns point at their records.
 */
#pragma once
// Shared by the scenario and writer tests: a fixture that cleans up the
// open scenario and map, and the full fixture scenario, which holds one
// record of every class and kind with every list non-empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/core/FileStream.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"
#include "tools/lib/ScenarioWriter.h"

class ScenarioFileTest : public HeadlessTest {
 protected:
  // The map goes first because its cells and objects point at surface and object records of the
  // scenario. Setting both globals to null leaves the next test with nothing open and no dangling
  // pointer to delete again.
  void TearDown() override {
    delete g_Map;
    g_Map = nullptr;
    delete g_Scenario;
    g_Scenario = nullptr;
    HeadlessTest::TearDown();
  }

  // Writes the payload scrambled as a scenario file in the temporary folder.
  std::string PutScenario(const Bytes& payload, const std::string& name = "Main.lx2") {
    const std::string path = dir.File(name);
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void. After a failed write
    // the path is still returned, and the test goes on with the failure recorded.
    EXPECT_TRUE(WriteScenarioFile(path, payload));
    return path;
  }
  // Writes the payload scrambled as a map file in the folder's MAP.
  std::string PutMap(const Bytes& payload, const std::string& name) {
    // Succeeds without change when the folder exists, so one test can put several maps.
    std::filesystem::create_directories(dir.Path() / "MAP");
    const std::string path = (dir.Path() / "MAP" / name).string();
    EXPECT_TRUE(WriteMapFile(path, payload));
    return path;
  }
  // Opens the blank minimal scenario, so that maps have a folder to load from.
  void OpenMinimalScenario() {
    ScenarioTables tables;
    Bytes payload;
    // A failing ASSERT leaves only this helper, so the calling test runs on even if nothing was
    // opened.
    ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
    ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
    // Messages collected up to here are dropped, so a later look at the boxes shows only what the
    // test itself caused.
    Boxes().Clear();
  }

  // Each test gets a fixture object of its own and with it this folder. Two PutScenario calls with
  // the default name write to the same path.
  TempDir dir;
};

// A link entry of the given class, with a target id.
template <class Link>
Link* MakeLink(int id, CListNode* next = nullptr) {
  // The id is stored without a check that such a record exists; an id that is missing from its
  // table resolves to null after loading.
  auto* link = new Link();
  link->Ref().SetId(id);
  // Taking a plain CListNode lets one list mix link classes. Nested calls read head first:
  // MakeLink<A>(1, MakeLink<B>(2)) gives the entries 1, 2.
  link->SetNext(next);
  return link;
}

// The remaining members keep what the constructor gave them. The new record is in no chain yet, so
// the caller has to link it or set it into a table.
template <class Record>
Record* MakeRecord(int id, const char* name) {
  auto* record = new Record();
  record->SetId(id);
  record->SetName(name);
  return record;
}

// Links the records into one chain, in the order given; returns the head.
template <class Head, class... Rest>
Head* Chain(Head* head, Rest*... rest) {
  // Needs at least one record after the head, as the type of an empty braced list cannot be
  // deduced. Chain(a, b, c) sets a to b and b to c, and leaves the successor of c as it was.
  CListNode* last = head;
  for (CListNode* node : {static_cast<CListNode*>(rest)...}) {
    last->SetNext(node);
    last = node;
  }
  return head;
}

// Fills the part that the item kinds share. The ids used here, categories 1 and 2 and skill 1,
// must exist in the tables for the links to resolve, and FillFullFixture adds them.
inline void FillItemBase(CItemData* item) {
  item->m_PictureX = 64;
  item->m_PictureY = 128;
  item->m_PictureSize = 1;
  item->m_Price = 100;
  item->m_Weight = 2;
  item->m_Description = "説明";
  item->m_Categories.Set(MakeLink<CItemCategoryLink>(1, MakeLink<CItemCategoryLink>(2)));
  auto* requirement = MakeLink<CSkillRequirement>(1);
  requirement->m_Level = 2;
  item->m_SkillRequirements.Set(requirement);
}

// Relies on attribute 1 and skill 2 being in the tables in the same way.
inline void FillMagicBase(CMagicData* magic) {
  magic->m_MagicCost = 5;
  magic->m_Attribute.SetId(1);
  magic->m_Description = "魔法";
  magic->m_SkillRequirements.Set(MakeLink<CSkillRequirement>(2));
}

// Fills every third slot, starting with 0, and leaves those between empty, so saving meets both
// cases. Frame values depend on frame, direction and slot: frame 2 in direction 3 has chip x 40 *
// 3 + 2 = 122, and slot 3 has chip y 51 * 3 = 153.
inline CCharaForm* MakeForm(int height, int frames) {
  auto* form = new CCharaForm();
  for (int slot = 0; slot < kAnimationSlotCount; slot += 3) {
    CCharaAnimation* head = nullptr;
    // Counts down because each new frame is put before the head. With two frames the finished list
    // starts with i = 1, so the durations run 10, 20. Only a frame with i = 2 is large, hence a
    // form of one frame has none.
    for (int i = frames; i > 0; --i) {
      auto* frame = new CCharaAnimation();
      frame->m_Duration = 10 * i;
      frame->m_Height = height;
      frame->m_Large = i == 2;
      for (int d = 0; d < 4; ++d) {
        frame->m_ChipX[d] = 40 * d + i;
        frame->m_ChipY[d] = 51 * slot;
      }
      frame->SetNext(head);
      head = frame;
    }
    form->m_Slots[slot].Set(head);
  }
  return form;
}

// One record of every class and kind; every list has entries.
inline void FillFullFixture(ScenarioTables& tables) {
  auto* fire = MakeRecord<CAttributeData>(1, "火");
  auto* rate = MakeLink<CAttributeRate>(2);
  rate->m_Rate = 150;
  fire->m_Rates.Set(rate);
  // Here and in the tables below ids count up from 1 in chain order, so tests can reach id 2 as
  // the head's successor.
  tables.Set(ScenarioTable::Attributes, Chain(fire, MakeRecord<CAttributeData>(2, "水")));

  auto* poison = MakeRecord<CDisorderData>(1, "毒");
  auto* effect = new CDisorderEffect();
  effect->m_Value = -1.5f;
  poison->m_Effects.Set(effect);
  auto* ending = new CDisorderEndCondition();
  ending->m_Value = 5;
  ending->m_Attribute.SetId(1);
  poison->m_EndConditions.Set(ending);
  poison->m_TagMode = 1;
  poison->m_Tags.Set(MakeLink<CAttributeLink>(2));
  tables.Set(ScenarioTable::Disorders, poison);

  // The index is the kind number, and the casts below depend on this order: 1 and 2 are attack
  // magic, 3 and 4 support magic, 5 is summoning. Ids are one higher, so the summoning record has
  // id 6.
  CMagicData* magic[kMagicKindCount] = {new CMagicData(),           new CAreaAttackMagicData(),
                                        new CSingleAttackMagicData(), new CAreaSupportMagicData(),
                                        new CHealMagicData(),       new CSummonMagicData()};
  for (int kind = 0; kind < kMagicKindCount; ++kind) {
    magic[kind]->SetId(kind + 1);
    magic[kind]->SetName("M");
    FillMagicBase(magic[kind]);
    if (kind > 0) magic[kind - 1]->SetNext(magic[kind]);
  }
  for (int kind = 1; kind <= 4; ++kind) {
    auto* chance = MakeLink<CDisorderChance>(1);
    chance->m_Chance = -40;
    // The ailment list belongs to two separate base classes. static_cast does not check the real
    // class, so this split must follow the array order.
    if (kind <= 2) {
      static_cast<CAttackMagicData*>(magic[kind])->m_Ailments.Set(chance);
    } else {
      static_cast<CSupportMagicData*>(magic[kind])->m_Ailments.Set(chance);
    }
  }
  static_cast<CSummonMagicData*>(magic[5])->m_Chara.SetId(1);
  tables.Set(ScenarioTable::Magic, magic[0]);

  auto* noSell = MakeRecord<CItemCategoryData>(1, "貴重品");
  noSell->m_NoSell = 1;
  tables.Set(ScenarioTable::ItemCategories, Chain(noSell, MakeRecord<CItemCategoryData>(2, "矢")));
  tables.Set(ScenarioTable::EquipSlots, Chain(MakeRecord<CEquipSlotData>(1, "右手"), MakeRecord<CEquipSlotData>(2, "左手")));

  // As with the magic, the index is the kind and the id is one more. The casts below go by index,
  // so a reordered entry would be treated as the wrong class.
  CItemData* items[kItemKindCount] = {new CItemData(),       new CWeaponData(),     new CArmorData(),
                                      new CAccessoryData(),  new CConsumableData(), new CMagicBookData(),
                                      new CSkillBookData(),  new CMagicToolData()};
  for (int kind = 0; kind < kItemKindCount; ++kind) {
    items[kind]->SetId(kind + 1);
    items[kind]->SetName("I");
    FillItemBase(items[kind]);
    if (kind > 0) items[kind - 1]->SetNext(items[kind]);
  }
  auto* weapon = static_cast<CWeaponData*>(items[1]);
  weapon->m_Attack = 12;
  weapon->m_AmmoCategory.SetId(2);
  // The head has the item's own link class and the entry after it the plain one, the same shape as
  // the character's attribute list below.
  weapon->m_Slots.Set(MakeLink<CEquipItemSlotLink>(1, MakeLink<CEquipSlotLink>(2)));
  auto* weaponModifier = new CWeaponModifier();
  weaponModifier->m_Type = 4;
  weaponModifier->m_Value = 25.0f;
  weaponModifier->m_Ref.SetId(1);
  weapon->m_Modifiers.Set(weaponModifier);
  auto* armor = static_cast<CArmorData*>(items[2]);
  armor->m_Slots.Set(MakeLink<CEquipItemSlotLink>(2));
  auto* armorModifier = new CArmorModifier();
  // The type decides which table the reference is looked up in. Id 1 resolves to an attribute for
  // the weapon's type 4, but to a disorder for type 5 here.
  armorModifier->m_Type = 5;
  armorModifier->m_Ref.SetId(1);
  armor->m_Modifiers.Set(armorModifier);
  auto* ammoModifier = new CAccessoryModifier();
  ammoModifier->m_Type = 1;
  ammoModifier->m_Ref.SetId(1);
  static_cast<CAccessoryData*>(items[3])->m_Modifiers.Set(ammoModifier);
  static_cast<CConsumableData*>(items[4])->m_Ailments.Set(MakeLink<CDisorderChance>(1));
  static_cast<CMagicBookData*>(items[5])->m_Magic.SetId(1);
  static_cast<CSkillBookData*>(items[6])->m_Skill.SetId(2);
  static_cast<CMagicToolData*>(items[7])->m_Magic.SetId(2);
  tables.Set(ScenarioTable::Items, items[0]);

  auto* skill = MakeRecord<CSkillData>(2, "剣術");
  skill->m_Requirements.Set(MakeLink<CSkillRequirement>(1));
  // Skill 2 was created first but has to stand behind skill 1 to keep the ids in chain order.
  tables.Set(ScenarioTable::Skills, Chain(MakeRecord<CSkillData>(1, "基礎"), skill));

  auto* allies = MakeRecord<CGroupData>(1, "味方");
  auto* relation = MakeLink<CGroupRelation>(2);
  relation->m_Value = 2;
  allies->m_Relations.Set(relation);
  tables.Set(ScenarioTable::Groups, Chain(allies, MakeRecord<CGroupData>(2, "敵")));

  auto* chara = MakeRecord<CCharaData>(1, "勇者");
  // The forms differ in height and frame count, so mixing them up changes the saved bytes.
  chara->m_Forms.Set(Chain(MakeForm(3, 2), MakeForm(4, 1)));
  chara->m_Attributes.Set(MakeLink<CCharaAttributeLink>(1, MakeLink<CAttributeLink>(2)));
  chara->m_EquipSlots.Set(MakeLink<CEquipSlotLink>(1, MakeLink<CEquipSlotLink>(2)));
  chara->m_Items.Set(MakeLink<CItemStackData>(2));
  chara->m_Skills.Set(MakeLink<CSkillGrant>(1));
  chara->m_Magic.Set(MakeLink<CMagicGrant>(3));
  auto* rule = new CItemCategoryGroup();
  rule->m_FormIndex = 1;
  rule->m_Categories.Set(MakeLink<CItemCategoryLink>(2));
  chara->m_FormRules.Set(rule);
  tables.Set(ScenarioTable::Charas, chara);

  auto* grass = MakeRecord<CSurfaceData>(1, "草");
  grass->m_MinThickness = grass->m_MaxThickness = grass->m_ChipsPerVariant = 1;
  grass->m_ChipX = {0};
  grass->m_ChipY = {0};
  auto* water = MakeRecord<CSurfaceData>(2, "水面");
  water->m_MinThickness = 1;
  water->m_MaxThickness = 2;
  water->m_ChipsPerVariant = 2;
  water->m_Directional = 1;
  // A directional record lists four times as many chips: 2 per variant times 4 directions gives 8
  // entries, where the grass needs 1. The tree below has 4 and the wall 1 for the same reason.
  water->m_ChipX = {0, 40, 80, 120, 160, 200, 240, 280};
  water->m_ChipY = {31, 31, 31, 31, 31, 31, 31, 31};
  water->m_AnimationFrames = 5;
  water->m_NextSurface.SetId(1);
  tables.Set(ScenarioTable::Surfaces, Chain(grass, water));

  auto* wall = MakeRecord<CObjectData>(1, "壁");
  wall->m_Height = 2;
  wall->m_ChipX = {0};
  wall->m_ChipY = {0};
  // Points forward to the tree, while the tree's next object points back to the wall, so links in
  // both directions are covered.
  wall->m_Cutaway.SetId(2);
  auto* tree = MakeRecord<CObjectData>(2, "木");
  tree->m_Height = 4;
  tree->m_Large = 1;
  tree->m_Directional = 1;
  tree->m_ChipX = {0, 80, 160, 240};
  tree->m_ChipY = {41, 41, 41, 41};
  tree->m_AnimationFrames = 3;
  tree->m_NextObject.SetId(1);
  tree->m_Standable = 1;
  tables.Set(ScenarioTable::Objects, Chain(wall, tree));
}

// The full fixture's header: every item set.
inline ScenarioHeader FullFixtureHeader() {
  ScenarioHeader header;
  header.title = "Full";
  header.caption = "全部入り";
  header.startMap = "Field.map";
  header.saveSlots = 5;
  header.fontName = "IPAGothic";
  // Each index gets its own value, so a reader that swaps two items is noticed: 1.5 can only be
  // index 5, and among the numbers below 50 can only be index 4. Quarters are exact in a float.
  for (int i = 0; i < kRegenRateCount; ++i) header.regenRates[i] = 0.25f * (i + 1);
  for (int i = 0; i < kCombatNumberCount; ++i) header.numbers[i] = 10 * (i + 1);
  return header;
}

inline Bytes FullFixturePayload() {
  ScenarioTables tables;
  FillFullFixture(tables);
  Bytes payload;
  std::string reason;
  // The reason is streamed only after the call has failed, when it has been filled in.
  EXPECT_TRUE(BuildScenarioPayload(FullFixtureHeader(), tables, payload, &reason)) << reason;
  return payload;
}

// What a record chain writes when saved.
inline Bytes SavedBytes(CListNode* node) {
  // The table word that precedes a table in a file is not part of these bytes.
  Bytes bytes;
  EXPECT_TRUE(CollectBytes([node](CFileStream& stream) { return node->Save(stream); }, bytes));
  return bytes;
}

// A blank scenario whose table `which` is replaced by hand-made bytes (with
// its table word); every other table holds its placeholder.
inline Bytes PayloadWithTable(ScenarioTable which, const Bytes& tableBytes) {
  Bytes bytes;
  EXPECT_TRUE(CollectBytes(
      [&](CFileStream& stream) {
        if (!WriteScenarioHeader(stream, ScenarioHeader::Blank())) return false;
        // The position alone tells which table is which, so the hand-made bytes must stand exactly
        // in the place of the one they replace. A failed write ends the loop and is passed on as
        // false.
        for (int i = 0; i < kScenarioTableCount; ++i) {
          const auto table = static_cast<ScenarioTable>(i);
          if (table == which) {
            if (!stream.Write(tableBytes.data(), static_cast<int>(tableBytes.size()))) return false;
          } else if (!WriteTable(stream, table, nullptr, nullptr)) {
            return false;
          }
        }
        return true;
      },
      bytes));
  return bytes;
}

// A map of the full fixture: 3 x 2 with objects and stacked blocks, using
// the fixture's surfaces 1 and 2 and objects 1 and 2 (looked up by id in
// the tables given).
inline Bytes FullFixtureMapPayload(const ScenarioTables& tables) {
  // The tables must outlive the building of the payload, since the columns hold these pointers and
  // not ids.
  auto* grass = static_cast<CSurfaceData*>(CNamedNode::FindById(tables.Head(ScenarioTable::Surfaces), 1));
  auto* water = static_cast<CSurfaceData*>(CNamedNode::FindById(tables.Head(ScenarioTable::Surfaces), 2));
  auto* wall = static_cast<CObjectData*>(CNamedNode::FindById(tables.Head(ScenarioTable::Objects), 1));
  auto* tree = static_cast<CObjectData*>(CNamedNode::FindById(tables.Head(ScenarioTable::Objects), 2));
  MapHeader header;
  header.name = "野原";
  header.mapFunction = "Field";
  header.width = 3;
  header.height = 2;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Surfaces alternate like a chessboard: (0, 0) is grass, (1, 0) water, (0, 1) water.
      auto* bottom = new CMapCell(x, y, 0, 1, (x + y) % 2 ? water : grass, x);
      // Needed after the constructor, which turns the variant of a surface without directions,
      // such as the grass, into 4.
      bottom->m_Variant = x;  // stored as given, directional or not
      if (x == 1) bottom->SetObjects(new CMapObject(x, y, 0, wall, 4));
      if (x == 2) {
        // Gaps count from the top of what lies below. The bottom block ends at 1, so this one
        // spans 3 to 5; the tree stands on it from 5 to 9, and the wall, with gap 1, from 10 to
        // 12.
        auto* upper = new CMapCell(x, y, 2, 2, water, 3);
        upper->SetObjects(Chain(new CMapObject(x, y, 0, tree, 2), new CMapObject(x, y, 1, wall, 0)));
        upper->m_EffectBits = 17;
        bottom->SetNext(upper);
      }
      columns.push_back(bottom);
    }
  }
  Bytes payload;
  EXPECT_TRUE(BuildMapPayload(header, columns, payload));
  // Building the payload leaves the columns with the caller, so they are freed here once the bytes
  // exist.
  for (CMapCell* column : columns) delete column;
  return payload;
}
