// What a loaded scenario holds: the round trip of every record class, link
// resolution, item flags and kinds, and the summoning record's repeated tail.

#include <gtest/gtest.h>

#include "foundation/core/FileStream.h"
#include "scenario/ScenarioFixtures.h"
#include "scenario/SoundStub.h"
#include "support/ByteBuilder.h"

namespace {

class ScenarioRecordsTest : public ScenarioFileTest {
 protected:
  // A failed ASSERT ends only this helper and not the test that called it. The second check makes
  // sure that the full fixture loads without a message.
  void OpenFull() {
    ASSERT_TRUE(OpenScenario(PutScenario(FullFixturePayload()).c_str()));
    ASSERT_TRUE(Boxes().Texts().empty());
  }
};

// Compares in two steps, because the header is written anew from FullFixtureHeader while the
// tables are saved from the loaded records. The header's bytes are matched first, and their length
// then gives the place in the payload where the tables begin.
TEST_F(ScenarioRecordsTest, FullFixtureSavesBackByteIdentically) {
  const Bytes payload = FullFixturePayload();
  ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
  Bytes header;
  ASSERT_TRUE(CollectBytes([](CFileStream& stream) { return WriteScenarioHeader(stream, FullFixtureHeader()); }, header));
  ASSERT_TRUE(std::equal(header.begin(), header.end(), payload.begin()));

  Bytes tables;
  ASSERT_TRUE(CollectBytes(
      [](CFileStream& stream) {
        for (int i = 0; i < kScenarioTableCount; ++i) {
          CNamedNode* head = g_Scenario->TableHead(static_cast<ScenarioTable>(i));
          // The word read for the table goes out before its records, in the layout of the file.
          // The head is used without a null check, as a table without records of its own still
          // holds a placeholder.
          if (!stream.WriteInt(static_cast<std::int32_t>(g_Scenario->m_TableWords[i])) || !head->Save(stream)) {
            return false;
          }
        }
        return true;
      },
      tables));
  EXPECT_EQ(tables, Bytes(payload.begin() + static_cast<std::ptrdiff_t>(header.size()), payload.end()));

  // The header items were read into their members.
  EXPECT_STREQ(g_Scenario->m_StartMap.GetText(), "Field.map");
  EXPECT_EQ(g_Scenario->m_SaveSlots.value, 5);
  // 0.25 * 6 is the rate at index 5, and the 20 below is 10 * 2, the number at index 1.
  EXPECT_FLOAT_EQ(CScenario::GetMagicRegenDash(), 1.5f);
  EXPECT_EQ(CScenario::GetCriticalDamageRate(), 20);
  EXPECT_EQ(g_Scenario->m_Numbers[4].value, 50);
  // FullFixtureHeader sets neither this colour nor the term below, so both show what a
  // ScenarioHeader starts with.
  EXPECT_EQ(CScenario::GetColorMapViewShade(), 0xFF0000u);
  EXPECT_STREQ(CScenario::GetTermSummonMagic(), "召喚");
}

TEST_F(ScenarioRecordsTest, LinksResolveInTheirTables) {
  OpenFull();
  const CCharaData* chara = g_Scenario->m_Charas;
  const CAttributeLink* first = chara->m_Attributes.Head();
  ASSERT_NE(first, nullptr);
  // The class of a link depends on its place: the head comes back as the character's own link
  // class, the entry after it as the plain one, just as FillFullFixture built them. Hence the
  // opposite check on the second.
  EXPECT_NE(dynamic_cast<const CCharaAttributeLink*>(first), nullptr);
  const CListNode* second = first->GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(dynamic_cast<const CCharaAttributeLink*>(second), nullptr);
  EXPECT_EQ(static_cast<const CLinkNode*>(second)->Ref().GetTarget(), g_Scenario->m_Attributes->Next());
  EXPECT_EQ(first->Ref().GetTarget(), g_Scenario->m_Attributes);

  const auto* weapon = static_cast<const CWeaponData*>(g_Scenario->m_Items->Next());
  EXPECT_EQ(weapon->m_AmmoCategory.GetTarget(), g_Scenario->m_ItemCategories->Next());
  EXPECT_EQ(weapon->m_Modifiers.Head()->m_Ref.GetTarget(), g_Scenario->m_Attributes);
  // The item after the weapon is the armor, since items stand in the order of their kinds. Its
  // modifier has the same reference id as the weapon's but must lead to another table.
  const auto* armor = static_cast<const CArmorData*>(weapon->Next());
  EXPECT_EQ(armor->m_Modifiers.Head()->m_Ref.GetTarget(), g_Scenario->m_Disorders);
  const auto* summon = static_cast<const CSummonMagicData*>(CNamedNode::FindById(g_Scenario->m_Magic, 6));
  // The cast above keeps a null pointer null, so a failed search is still caught here.
  ASSERT_NE(summon, nullptr);
  EXPECT_EQ(summon->m_Chara.GetTarget(), g_Scenario->m_Charas);
  EXPECT_EQ(g_Scenario->m_Disorders->m_EndConditions.Head()->m_Attribute.GetTarget(), g_Scenario->m_Attributes);
  // The water names the record before it and the wall the one after it, so resolving cannot depend
  // on the order in which records are read.
  EXPECT_EQ(g_Scenario->m_Surfaces->Next()->GetNextSurface(), g_Scenario->m_Surfaces);
  EXPECT_EQ(g_Scenario->m_Objects->GetCutawayObject(), g_Scenario->m_Objects->Next());
}

TEST_F(ScenarioRecordsTest, UnknownIdsAndIdZeroResolveToNothing) {
  ScenarioTables tables;
  // The only attribute has id 5, so a lookup by position instead of by id would not find it.
  tables.Set(ScenarioTable::Attributes, MakeRecord<CAttributeData>(5, "風"));
  auto* chara = MakeRecord<CCharaData>(1, "");
  // Three links in one list: 5 exists, 0 stands for no record and 99 is in no table. The last two
  // must end up alike, with a null target and the name "-".
  chara->m_Attributes.Set(MakeLink<CCharaAttributeLink>(5, MakeLink<CAttributeLink>(0, MakeLink<CAttributeLink>(99))));
  tables.Set(ScenarioTable::Charas, chara);
  Bytes payload;
  ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
  ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
  const CLinkNode* link = g_Scenario->m_Charas->m_Attributes.Head();
  EXPECT_EQ(link->Ref().GetTarget(), g_Scenario->m_Attributes);
  EXPECT_STREQ(link->Ref().GetName(), "風");
  link = link->GetNextLink();
  EXPECT_EQ(link->Ref().GetTarget(), nullptr);
  EXPECT_STREQ(link->Ref().GetName(), "-");
  link = link->GetNextLink();
  EXPECT_EQ(link->Ref().GetTarget(), nullptr);
  EXPECT_STREQ(link->Ref().GetName(), "-");
}

TEST_F(ScenarioRecordsTest, ItemKindsAndFlags) {
  OpenFull();
  const struct {
    int kind;
    bool equipment;
    bool accessory;
  } kinds[] = {{0, false, false}, {1, true, false},  {2, true, false},  {3, false, true},
               {4, false, false}, {5, false, false}, {6, false, false}, {7, false, false}};
  const CItemData* item = g_Scenario->m_Items;
  // The item list is walked in step with the table, which works because the fixture adds one item
  // per kind in this order. The null check after the loop proves that no further item follows.
  for (const auto& k : kinds) {
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), k.kind);
    EXPECT_EQ(item->IsEquipment(), k.equipment) << k.kind;
    EXPECT_EQ(item->IsAccessory(), k.accessory) << k.kind;
    // Every item is in categories 1 (no sell) and 2.
    EXPECT_FALSE(item->IsSellable()) << k.kind;
    // The fixture's categories set only the no-sell flag, so this one must stay off.
    EXPECT_FALSE(item->m_NoDiscard);
    item = item->Next();
  }
  EXPECT_EQ(item, nullptr);
}

// Turning a weapon into armor carries over the price, the slot mode and the slots. Asking for the
// weapon's own kind gives a slot mode of 0 instead of 1. Kinds end at 7, so 8 gives null. The
// caller owns the results and deletes them.
TEST_F(ScenarioRecordsTest, CreateByKindKeepsTheEquipmentPartOnlyForThePair) {
  CWeaponData weapon;
  weapon.m_Price = 30;
  weapon.m_SlotMode = 1;
  weapon.m_Slots.Set(MakeLink<CEquipItemSlotLink>(2));
  CItemData* armor = weapon.CreateByKind(2);
  ASSERT_NE(armor, nullptr);
  EXPECT_EQ(armor->GetKind(), 2);
  EXPECT_EQ(armor->m_Price, 30);
  EXPECT_EQ(static_cast<CEquipItemData*>(armor)->m_SlotMode, 1);
  EXPECT_EQ(static_cast<CEquipItemData*>(armor)->m_Slots.Length(), 1);
  CItemData* other = weapon.CreateByKind(1);
  EXPECT_EQ(static_cast<CEquipItemData*>(other)->m_SlotMode, 0);
  EXPECT_EQ(weapon.CreateByKind(8), nullptr);
  delete armor;
  delete other;
}

// Runs with the summoning record first and last, because only a summoning record with a successor
// has something to repeat in its tail. A repeated copy that was kept as a record of its own would
// make the count 3.
TEST_F(ScenarioRecordsTest, SummoningTablesLoadBackAsTheyWereWritten) {
  for (bool summonFirst : {true, false}) {
    ScenarioTables tables;
    // Both arms of the conditional need a common type, hence the cast to the base class.
    CMagicData* first = summonFirst ? static_cast<CMagicData*>(MakeRecord<CSummonMagicData>(1, "s"))
                                    : MakeRecord<CMagicData>(1, "p");
    first->SetNext(summonFirst ? static_cast<CMagicData*>(MakeRecord<CMagicData>(2, "p"))
                               : MakeRecord<CSummonMagicData>(2, "s"));
    tables.Set(ScenarioTable::Magic, first);
    Bytes payload;
    ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
    ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
    EXPECT_EQ(CListNode::Count(g_Scenario->m_Magic), 2);
    EXPECT_EQ(g_Scenario->m_Magic->GetKind(), summonFirst ? 5 : 0);
    EXPECT_EQ(g_Scenario->m_Magic->Next()->GetId(), 2);
  }
}

TEST_F(ScenarioRecordsTest, TheSecondCopyBecomesTheSuccessor) {
  auto plain = [](ByteBuilder& b, int id, const char* name) {
    // Kind 0, no record following, then the id. The summoning record below starts with 5 and 1
    // instead: its kind, and a successor to come.
    b.I32(0).I32(0).I32(id).Text(name);
    b.I32(0).I32(0).I32(1).I32(0).Text(".wav").Text(".wav").I32(0).I32(0).Text("").U32(0);
  };
  ByteBuilder table;
  table.U32(1).I32(5).I32(1).I32(1).Text("召喚");
  table.I32(0).I32(0).I32(1).I32(0).Text(".wav").Text(".wav").I32(0).I32(0).Text("").U32(0);
  // The successor is stored twice, once before the summoning record's own fields and once after
  // them. Both copies have id 2, and only the different names show which one the loader kept.
  plain(table, 2, "first");
  table.I32(1).I32(100).I32(60).I32(0).U32(0xFFFFFF).U32(0xFFFFFF);
  plain(table, 2, "second");
  ASSERT_TRUE(OpenScenario(PutScenario(PayloadWithTable(ScenarioTable::Magic, table.Bytes())).c_str()));
  EXPECT_TRUE(Boxes().Texts().empty());
  ASSERT_EQ(CListNode::Count(g_Scenario->m_Magic), 2);
  EXPECT_STREQ(g_Scenario->m_Magic->Next()->GetName().GetText(), "second");
  // Id 1 is not in the template table, which holds only its placeholder.
  EXPECT_EQ(static_cast<CSummonMagicData*>(g_Scenario->m_Magic)->m_Chara.GetTarget(), nullptr);
}

// Here the repeated tail holds two records and not one. The kinds 1 and 4 in order show that
// neither was lost or doubled, and the last one's reach is read to look past the fields shared by
// all magic.
TEST_F(ScenarioRecordsTest, SummoningFirstOfThreeGivesThreeRecords) {
  ScenarioTables tables;
  tables.Set(ScenarioTable::Magic, Chain(static_cast<CMagicData*>(MakeRecord<CSummonMagicData>(1, "")),
                                         MakeRecord<CAreaAttackMagicData>(2, ""), MakeRecord<CHealMagicData>(3, "")));
  Bytes payload;
  ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
  ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
  ASSERT_EQ(CListNode::Count(g_Scenario->m_Magic), 3);
  EXPECT_EQ(g_Scenario->m_Magic->Next()->GetKind(), 1);
  EXPECT_EQ(g_Scenario->m_Magic->Next()->Next()->GetKind(), 4);
  EXPECT_EQ(static_cast<CHealMagicData*>(g_Scenario->m_Magic->Next()->Next())->m_Reach.minRange, 0);
}

TEST_F(ScenarioRecordsTest, SoundAccessorsHandTheirNamesOn) {
  ScenarioTables tables;
  Bytes payload;
  // Uses a default header instead of the blank one, and the names expected below are those it
  // starts with.
  ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader(), tables, payload));
  ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
  // Cleared after opening, so the log holds just the four calls below, in call order.
  SoundStubLog().clear();
  PlayConfirmSound();
  PlayMissSound();
  PlayTitleMusic();
  PlayGameOverMusic();
  EXPECT_EQ(SoundStubLog(), (std::vector<std::string>{"Enter.wav", "Miss.wav", "Title.mid", "Gameover.mid"}));
}

}  // namespace
