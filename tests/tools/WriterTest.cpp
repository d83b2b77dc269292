// The writer's byte counts and record layouts, written out by hand from the
// file format's tables: a mistake that Save and Load share would pass a
// round trip, but not these.

#include <gtest/gtest.h>

#include "foundation/core/FileStream.h"
#include "scenario/ScenarioFixtures.h"
#include "support/ByteBuilder.h"

namespace {

// Measures the file as stored, scrambling included, where payload.size() counts only the plain
// bytes. file_size throws when the file does not exist, so a failed write cannot pass as size 0.
std::size_t FileSize(const std::string& path) { return std::filesystem::file_size(path); }

class WriterTest : public ScenarioFileTest {};

TEST_F(WriterTest, MinimalScenarioHasTheComputedSizes) {
  ScenarioTables tables;
  Bytes payload;
  ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
  EXPECT_EQ(payload.size(), 1453u);
  const std::string path = PutScenario(payload);
  // The stored file is larger than its payload and fills a whole rectangle: 41 * 42 = 1722 bytes,
  // 269 more than the 1453 above.
  EXPECT_EQ(FileSize(path), 1722u);  // a 41 x 42 grid
  EXPECT_TRUE(OpenScenario(path.c_str()));
  EXPECT_TRUE(Boxes().Texts().empty());
}

TEST_F(WriterTest, PlaceholderSizesFollowTheRecordLayouts) {
  // Sizes are in bytes, and an empty name still takes one for its terminator. A surface's 42, for
  // example, is the 51 bytes of the SurfaceRecord test less one letter of name and one pair of
  // four-byte chip coordinates.
  const std::pair<ScenarioTable, std::size_t> cases[] = {
      {ScenarioTable::Attributes, 21}, {ScenarioTable::Disorders, 42}, {ScenarioTable::Magic, 68},
      {ScenarioTable::ItemCategories, 25}, {ScenarioTable::EquipSlots, 13}, {ScenarioTable::Items, 63},
      {ScenarioTable::Skills, 30}, {ScenarioTable::Groups, 17}, {ScenarioTable::Charas, 239},
      {ScenarioTable::Surfaces, 42}, {ScenarioTable::Objects, 42},
  };
  for (const auto& [table, size] : cases) {
    CNamedNode* placeholder = MakePlaceholder(table);
    EXPECT_EQ(SavedBytes(placeholder).size(), size) << static_cast<int>(table);
    delete placeholder;
  }
}

TEST_F(WriterTest, MinimalAndDemoMapsHaveTheComputedSizes) {
  OpenMinimalScenario();
  MapHeader minimal;
  minimal.viewCenterX = minimal.viewCenterY = 0;
  minimal.picture = "";
  minimal.width = minimal.height = 1;
  // One block without objects takes seven four-byte fields, 28 bytes, so the map's header accounts
  // for the other 40 of the 68.
  CMapCell placeholder(0, 0, 0, 0, nullptr, 4);
  Bytes payload;
  ASSERT_TRUE(BuildMapPayload(minimal, {&placeholder}, payload));
  EXPECT_EQ(payload.size(), 68u);
  EXPECT_EQ(FileSize(PutMap(payload, "Tiny.map")), 342u);  // 18 x 19
  EXPECT_TRUE(LoadMap("Tiny.map"));
  EXPECT_TRUE(Boxes().Texts().empty());

  CSurfaceData surface;
  surface.SetId(1);
  MapHeader demo;
  demo.name = demo.mapFunction = "Start";
  demo.width = demo.height = 10;
  std::vector<CMapCell*> columns;
  // The columns go in row by row with x running fastest: i = 23 gives x 3, y 2. A block's record
  // holds neither x nor y, so the place in this list is what carries the position. A hundred
  // blocks of 28 bytes make 2800, and the header with its longer texts adds 58 to reach 2858.
  for (int i = 0; i < 100; ++i) columns.push_back(new CMapCell(i % 10, i / 10, 0, 1, &surface, 4));
  ASSERT_TRUE(BuildMapPayload(demo, columns, payload));
  // BuildMapPayload leaves the columns to its caller and the payload already holds their bytes, so
  // they can go before the file is stored and loaded.
  for (CMapCell* column : columns) delete column;
  EXPECT_EQ(payload.size(), 2858u);
  EXPECT_EQ(FileSize(PutMap(payload, "Demo.map")), 3135u);  // 55 x 57
  EXPECT_TRUE(LoadMap("Demo.map"));
  EXPECT_TRUE(Boxes().Texts().empty());
}

// Numbers are stored low byte first, so 40 appears as 28000000 and 62 as 3E000000, and the name is
// its letter plus a zero byte. The two chip coordinates differ so that swapping them would show.
TEST(WriterLayout, SurfaceRecord) {
  CSurfaceData surface;
  surface.SetId(3);
  surface.SetName("A");
  surface.m_MinThickness = surface.m_MaxThickness = surface.m_ChipsPerVariant = 1;
  surface.m_ChipX = {40};
  surface.m_ChipY = {62};
  const Bytes expected = ByteBuilder()
                             .Hex("00000000 03000000 01000000 4100 01000000 01000000 01000000 01000000 28000000 "
                                  "3E000000 00 00000000 00000000 01000000")
                             .Bytes();
  EXPECT_EQ(SavedBytes(&surface), expected);
}

// A reader has to take the objects by the count that ends a block's record before it looks for the
// block above, which the has-next field at the record's start announced. The sizes add up as 28
// for the bottom block, 24 for its object and 28 for the upper block.
TEST(WriterLayout, MapColumnWritesObjectsBeforeTheBlockAbove) {
  CSurfaceData surface;
  surface.SetId(3);
  CObjectData object;
  object.SetId(5);
  object.m_Height = 2;
  CMapCell bottom(0, 0, 0, 1, &surface, 4);
  bottom.SetObjects(new CMapObject(0, 0, 0, &object, 4));
  // A block without a surface is saved with surface id 0. Its level of 2 and its effect bits of 1
  // differ from the bottom block's zeros, so fields in the wrong place show up.
  auto* upper = new CMapCell(0, 0, 2, 1, nullptr, 4);
  upper->m_EffectBits = 1;
  bottom.SetNext(upper);
  const Bytes expected = ByteBuilder()
                             .I32(1).I32(0).I32(1).I32(4).U32(0).U32(3).U32(1)  // bottom block
                             .I32(0).I32(0).I32(2).I32(4).U32(0).U32(5)         // its object
                             .I32(0).I32(2).I32(1).I32(4).U32(1).U32(0).U32(0)  // the block above
                             .Bytes();
  EXPECT_EQ(expected.size(), 80u);
  EXPECT_EQ(SavedBytes(&bottom), expected);
}

// Each list is written as a count followed by its entries, and each entry starts with its own
// has-next. Values the test does not set, such as level 1, the sound ".wav" and the 100 and 5 that
// end the attack group, are the class's defaults, so changing a default breaks this expectation
// too.
TEST(WriterLayout, WeaponWithOneModifier) {
  CWeaponData weapon;
  weapon.SetId(7);
  weapon.SetName("W");
  weapon.m_Attack = 12;
  weapon.m_Slots.Set(MakeLink<CEquipItemSlotLink>(2));
  auto* modifier = new CWeaponModifier();
  modifier->m_Type = 4;
  modifier->m_Value = 25.0f;
  modifier->m_Ref.SetId(1);
  weapon.m_Modifiers.Set(modifier);
  const Bytes expected = ByteBuilder()
                             .I32(1)                                   // kind
                             .I32(0).I32(7).Text("W")                  // has-next, id, name
                             .I32(0).I32(0).I32(0)                     // picture x, y, size
                             .I32(0).I32(0).I32(1)                     // price, weight, level
                             .Text(".wav").Text("")                    // sound, description
                             .U32(0).U32(0)                            // categories, requirements
                             .I32(0).U32(1).I32(0).I32(2)              // slot mode, slots: one link to 2
                             .I32(12).I32(0).I32(0).I32(100).I32(5)    // attack .. critical
                             .I32(0).I32(0).I32(0).I32(0)              // projectile, ranges, ammunition
                             .U32(1).I32(0).I32(4).F32(25.0f).I32(1)   // one modifier
                             .Bytes();
  EXPECT_EQ(SavedBytes(&weapon), expected);
}

TEST(WriterLayout, TemplateWithOneFormAndOneFrame) {
  CCharaData chara;
  chara.SetId(1);
  auto* frame = new CCharaAnimation();
  frame->m_Duration = 10;
  frame->m_Height = 3;
  // Four different x values, 0, 40, 80 and 120, against y values left at 0 make a wrong direction
  // order or an exchange of x and y visible.
  for (int d = 0; d < 4; ++d) frame->m_ChipX[d] = 40 * d;
  auto* form = new CCharaForm();
  form->m_Slots[0].Set(frame);
  chara.m_Forms.Set(form);

  ByteBuilder expected;
  expected.I32(0).I32(1).Text("");
  expected.U32(1).I32(0).U32(1);                       // one form; slot 0 has one frame
  expected.I32(0).I32(10).I32(3).I32(0);               // the frame: has-next, duration, height, large
  expected.I32(0).I32(40).I32(80).I32(120).I32(0).I32(0).I32(0).I32(0);
  // The six slots without frames still write their count of 0; leaving them out would shift
  // everything after the form.
  for (int slot = 1; slot < 7; ++slot) expected.U32(0);
  expected.I32(100).I32(10).I32(10).I32(0).I32(200).Text(".wav").Text("").U32(0xFF0000).I32(0);
  const int growth[13][2] = {{1000, 100000}, {30, 15}, {50, 500}, {10, 100}, {10, 100}, {10, 100}, {10, 100},
                             {10, 100},      {5, 10},  {80, 120}, {80, 120}, {10, 1000}, {10, 1000}};
  // Each of the 13 curves is a minimum, a maximum and a float of 1.5, twelve bytes in all.
  for (const auto& curve : growth) expected.I32(curve[0]).I32(curve[1]).F32(1.5f);
  for (int list = 0; list < 6; ++list) expected.U32(0);
  EXPECT_EQ(SavedBytes(&chara), expected.Bytes());
}

// A summoning record writes what follows it in the table once inside itself, and the chain then
// writes it again. With 68 bytes for the plain record and 92 for the summoning one, summoning
// first gives 92 + 68 + 68 = 228, while summoning last has nothing to repeat and gives 68 + 92 =
// 160.
TEST(WriterSummoning, SummoningRecordsRepeatTheRestOfTheTable) {
  auto* summonFirst = MakeRecord<CSummonMagicData>(1, "");
  summonFirst->SetNext(MakeRecord<CMagicData>(2, ""));
  EXPECT_EQ(SavedBytes(summonFirst).size(), 228u);
  delete summonFirst;

  auto* plainFirst = MakeRecord<CMagicData>(1, "");
  plainFirst->SetNext(MakeRecord<CSummonMagicData>(2, ""));
  EXPECT_EQ(SavedBytes(plainFirst).size(), 160u);
  delete plainFirst;
}

TEST(WriterRefusals, TablesTheReadersCannotRelyOn) {
  struct Case {
    const char* what;
    ScenarioTable table;
    CNamedNode* head;
  };
  auto* badChips = MakeRecord<CSurfaceData>(1, "");
  badChips->m_ChipsPerVariant = 2;  // needs two chips, holds one
  badChips->m_ChipX = {0};
  badChips->m_ChipY = {0};
  auto* badObject = MakeRecord<CObjectData>(1, "");
  badObject->m_Directional = 1;  // needs four chips
  badObject->m_ChipX = {0};
  badObject->m_ChipY = {0};
  // Ids must be above 0 and strictly rising along the chain, so 2 before 1 and 3 before 3 are both
  // refused.
  Case cases[] = {
      {"descending ids", ScenarioTable::EquipSlots, Chain(MakeRecord<CEquipSlotData>(2, ""), MakeRecord<CEquipSlotData>(1, ""))},
      {"equal ids", ScenarioTable::Skills, Chain(MakeRecord<CSkillData>(3, ""), MakeRecord<CSkillData>(3, ""))},
      {"id 0", ScenarioTable::Groups, MakeRecord<CGroupData>(0, "")},
      {"negative id", ScenarioTable::Attributes, MakeRecord<CAttributeData>(-4, "")},
      {"surface chips", ScenarioTable::Surfaces, badChips},
      {"object chips", ScenarioTable::Objects, badObject},
  };
  for (Case& c : cases) {
    // Each case puts one bad table into an otherwise blank set. The first test shows that the
    // blank set builds, so the refusal comes from that table alone.
    ScenarioTables tables;
    tables.Set(c.table, c.head);
    Bytes payload;
    std::string reason;
    EXPECT_FALSE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload, &reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
}

// The first call passes no columns for 0 * 1 cells, so the count agrees and the zero width itself
// is refused. At 2 * 1 the map needs exactly two columns, neither of them null.
TEST(WriterRefusals, MapsWithoutSizeOrColumns) {
  CMapCell block(0, 0, 0, 0, nullptr, 4);
  Bytes payload;
  MapHeader header;
  header.width = 0;
  header.height = 1;
  EXPECT_FALSE(BuildMapPayload(header, {}, payload));
  header.width = 2;
  EXPECT_FALSE(BuildMapPayload(header, {&block}, payload));
  EXPECT_FALSE(BuildMapPayload(header, {&block, nullptr}, payload));
  // The same block may stand in both places, since the columns are only read and not taken over.
  EXPECT_TRUE(BuildMapPayload(header, {&block, &block}, payload));
}

}  // namespace
