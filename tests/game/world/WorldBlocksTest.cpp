// The factions, registered characters and parties as blocks of the slot
// file, byte for byte, and the loads that must refuse.

#include "MapFixture.h"
#include "game/world/ItemBoxes.h"

namespace {

class WorldBlocksTest : public MapTest {
 protected:
  void ExtendRecords() override {
    // Faction 1 is an enemy of faction 2; faction 2 names nobody.
    auto* relation = new CGroupRelation();
    relation->Ref().SetId(kFaction2);
    relation->m_Value = 2;
    pendingFaction1->m_Relations.Set(relation);
  }
  // The factions as the game-state reset builds them.
  static void ResetWorld() {
    ClearMapCharas();
    ClearRegisteredCharas();
    ClearParties();
    ClearGroups();
    for (auto* g = static_cast<CGroupData*>(ScenarioTableHead(ScenarioTable::Groups)); g;
         g = static_cast<CGroupData*>(g->GetNext())) {
      if (g->GetId() != 0) AddGroupFromRecord(*g);
    }
  }
  // Two characters (keys 1 and 2, faction 1) in party 1 "P".
  void MakeGame() {
    ResetWorld();
    ASSERT_TRUE(RegisterParty(1, "P"));
    for (int key = 1; key <= 2; ++key) {
      CChara* c = Walker();
      ASSERT_TRUE(RegisterChara(key, c));
      c->SetGroup(FindGroup(kFaction1));
      c->SetParty(FindParty(1), true);
    }
  }
  Bytes Block(bool (*save)(CFileStream&)) { return SaveToBytes([save](CFileStream& s) { return save(s); }); }
  Bytes All() {
    return SaveToBytes([](CFileStream& s) {
      return SaveItemBoxes(s) && SaveGroups(s) && SaveRegisteredCharas(s) && SaveParties(s);
    });
  }
  bool LoadAll(const Bytes& bytes) {
    ResetWorld();
    CFileStream stream;
    if (!OpenOverBytes(dir, bytes, stream)) return false;
    return LoadItemBoxes(stream) && LoadGroups(stream) && LoadRegisteredCharas(stream) && LoadParties(stream);
  }
};

TEST_F(WorldBlocksTest, BlockSizesFollowTheFieldLists) {
  MakeGame();
  EXPECT_EQ(Block(SaveGroups).size(), 48u);
  FindGroup(kFaction2)->SetRelation(FindGroup(kFaction1), 0);
  EXPECT_EQ(Block(SaveGroups).size(), 60u);
  FindGroup(kFaction2)->SetRelation(FindGroup(kFaction1), 2);  // changes, adds nothing
  EXPECT_EQ(Block(SaveGroups).size(), 60u);
  EXPECT_EQ(Saved(*FindRegisteredChara(1)).size(), 1364u);
  EXPECT_EQ(Block(SaveRegisteredCharas).size(), 2748u);
  EXPECT_EQ(Block(SaveParties).size(), 46u);
}

TEST_F(WorldBlocksTest, TheFourBlocksRoundTripWithTheirReferences) {
  MakeGame();
  const Bytes bytes = All();
  ASSERT_EQ(bytes.size(), 2846u);
  CChara* oldFirst = FindRegisteredChara(1);
  ASSERT_TRUE(LoadAll(bytes));
  EXPECT_EQ(All(), bytes);
  CParty* party = FindParty(1);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->CountMembers(), 2);
  for (int key = 1; key <= 2; ++key) {
    CChara* c = FindRegisteredChara(key);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, oldFirst);
    EXPECT_TRUE(c->IsRegistered());
    EXPECT_EQ(c->GetParty(), party);
    EXPECT_NE(FindCharaRef(party->GetMembers(), c), nullptr);
    EXPECT_EQ(c->GetGroup(), FindGroup(kFaction1));
  }
  // The previous game's character stays valid after the reset.
  EXPECT_EQ(oldFirst->GetGroup()->GetRecord()->GetId(), kFaction1);
  EXPECT_EQ(oldFirst->GetParty()->GetName(), CString("P"));
}

TEST_F(WorldBlocksTest, EveryStrictPrefixIsRefused) {
  MakeGame();
  const Bytes bytes = All();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(LoadAll(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
  }
}

// Offsets inside the 2846 bytes: boxes 4, factions 48, then the characters.
constexpr std::size_t kFirstChara = 4 + 48 + 4 + 8;  // has-list word, has-next and key
constexpr std::size_t kRegisteredFlag = kFirstChara + 28;
constexpr std::size_t kGroupKey = kRegisteredFlag + 1 + 4;
constexpr std::size_t kPartyKey = kGroupKey + 4;

struct PatchCase {
  const char* what;
  std::size_t offset;
  std::int32_t value;
  int width;
};

TEST_F(WorldBlocksTest, RecordsThatDoNotResolveAreRefused) {
  MakeGame();
  const Bytes bytes = All();
  const PatchCase cases[] = {
      {"a group of no faction", 4 + 4 + 8, 9, 4},
      {"a registered flag of 0", kRegisteredFlag, 0, 1},
      {"a group key nobody has", kGroupKey, 2 + 7, 4},
      {"a party key nobody has", kPartyKey, 5, 4},
      // The last four bytes: the second member's registration key.
      {"a member naming no registered character", 2846 - 4, 7, 4},
  };
  for (const PatchCase& c : cases) {
    Bytes patched = bytes;
    for (int i = 0; i < c.width; ++i) patched[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    EXPECT_FALSE(LoadAll(patched)) << c.what;
  }
  // A relation towards a faction id that the table lacks stays, matching
  // nothing.
  Bytes patched = bytes;
  patched[4 + 4 + 8 + 4 + 4 + 4] = 9;
  EXPECT_TRUE(LoadAll(patched));
  EXPECT_EQ(FindGroup(kFaction1)->GetRelation(FindGroup(kFaction2)), 1);
}

TEST_F(WorldBlocksTest, RelationsAskThePartyFirstThenTheFactions) {
  MakeGame();
  CChara* a = FindRegisteredChara(1);
  CChara* b = FindRegisteredChara(2);
  CChara* enemy = Walker();
  CChara* loner = Walker();
  enemy->SetGroup(FindGroup(kFaction2));
  EXPECT_EQ(a->GetRelationTo(b), 0);
  EXPECT_EQ(a->GetRelationTo(enemy), 2);
  EXPECT_EQ(enemy->GetRelationTo(a), 1);  // not symmetric
  EXPECT_EQ(loner->GetRelationTo(a), 1);
  EXPECT_EQ(a->GetRelationTo(loner), 1);
  // Same faction: allies whatever the list says.
  FindGroup(kFaction1)->SetRelation(FindGroup(kFaction1), 2);
  b->SetParty(nullptr, true);
  EXPECT_EQ(a->GetRelationTo(b), 0);
  EXPECT_EQ(FindParty(1)->CountMembers(), 1);
  // Summoned creatures answer for their root summoner.
  CChara* imp = Walker();
  imp->summoner = enemy;
  EXPECT_EQ(a->GetRelationTo(imp), 2);
  imp->summoner = nullptr;
  // The reset copies only the first entry per faction.
  auto* second = new CGroupRelation();
  second->Ref().SetId(kFaction2);
  second->Ref().SetTarget(Rec<CGroupData>(ScenarioTable::Groups, kFaction2));
  second->m_Value = 0;
  Rec<CGroupData>(ScenarioTable::Groups, kFaction1)->m_Relations.Head()->SetNext(second);
  ResetWorld();
  EXPECT_EQ(FindGroup(kFaction1)->GetRelation(FindGroup(kFaction2)), 2);
  EXPECT_EQ(GroupKeyOf(FindGroup(kFaction2)), kFaction2);
}

}  // namespace
