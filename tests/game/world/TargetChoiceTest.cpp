// The target choice of the thought against a walk over the whole map
// character list: the candidate starts as the current target, a living
// enemy replaces it only when strictly nearer (so the earlier of equals
// stays), and it becomes the target within sight + 0.5. Crowds of every
// kind of standing are checked character by character: on cells and
// stacked tops, stepping between two cells, without a cell (inside and far
// outside the map), knocked out, in a party, summoned, of no faction.

#include <vector>

#include "CombatFixture.h"
#include "game/world/CharaRef.h"

namespace {

enum { kFirstSight = 60 };
// Sights of the choosing templates (behaviour 5: the thought only chooses).
const int kSights[] = {-1, 0, 1, 2, 3, 5, 8, 13, 100000};
constexpr int kSightCount = static_cast<int>(std::size(kSights));

class TargetChoiceTest : public CombatTest {
 protected:
  void ExtendCombatRecords() override {
    records.Add<CGroupData>(ScenarioTable::Groups, kFaction3, "F3");
    for (int i = 0; i < kSightCount; ++i) {
      CCharaData* t = Fighter(kFirstSight + i, "S");
      t->m_Behaviour = 5;
      t->m_SightRange = kSights[i];
    }
  }

  void SetUp() override {
    CombatTest::SetUp();
    AddGroup(kFaction3, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction3)));
    FindGroup(kFaction3)->SetRelation(FindGroup(kFaction1), 2);
    FindGroup(kFaction2)->SetRelation(FindGroup(kFaction3), 0);
    ASSERT_TRUE(RegisterParty(1, "P"));
  }

  // The rule, walking the whole list.
  static CChara* Expected(const CChara* chooser) {
    CChara* candidate = chooser->target;
    float best = candidate ? chooser->DistanceTo(candidate) : 0.0f;
    for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
      CChara* c = e->GetChara();
      if (!c || c == chooser || !c->IsAlive() || chooser->GetRelationTo(c) != 2) continue;
      const float d = chooser->DistanceTo(c);
      if (!candidate || d < best) {
        candidate = c;
        best = d;
      }
    }
    const int sight = chooser->GetData()->m_SightRange;
    const float limit = sight > 0 ? static_cast<float>(sight) + 0.5f : 0.0f;
    return candidate && best <= limit ? candidate : chooser->target;
  }

  // A chooser on (x, y) of faction f (0 none) with the i-th sight.
  CChara* Chooser(int x, int y, int faction, int sight) {
    auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kFirstSight + sight), 1);
    c->m_Thickness = 1;
    if (faction) c->SetGroup(FindGroup(faction));
    EXPECT_TRUE(c->PutAt(x, y, -1, 0, 2));
    crowd.push_back(c);
    return c;
  }

  // Lets every character choose and compares its choice with the rule;
  // each target is put back, so all see the same crowd.
  void CheckEveryChoice() {
    int checked = 0;
    for (CChara* c : crowd) {
      if (!c->IsAlive() || c->IsStepping() || c->IsActing() || c->GetCommands() || c->IsFrozen()) continue;
      CChara* before = c->target;
      CChara* expected = Expected(c);
      c->ThinkAI();
      EXPECT_EQ(c->target, expected) << "chooser " << IndexOf(c);
      c->target = before;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }

  int IndexOf(const CChara* c) const {
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      if (crowd[i] == c) return static_cast<int>(i);
    }
    return -1;
  }

  CChara* Any() { return crowd[RandInt(static_cast<int>(crowd.size()))]; }

  std::vector<CChara*> crowd;
};

// Columns of one or two blocks, some with a box on top, on a 14 x 14 map.
TEST_F(TargetChoiceTest, EveryChoiceInMixedCrowdsFollowsTheRule) {
  BuildMap(14, 14, [&](int x, int y) {
    auto* cell = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
    if ((x + 2 * y) % 5 == 0) Stack(cell, new CMapCell(x, y, 3, 1, Surface(kGround), 4));
    if ((3 * x + y) % 7 == 0) ObjectOn(cell->Topmost(), 0, kBox);
    return cell;
  });
  for (std::uint32_t seed : {3u, 5u, 8u, 13u}) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    for (int i = 0; i < 70; ++i) Chooser(RandInt(14), RandInt(14), RandInt(4), RandInt(kSightCount));
    for (int i = 0; i < 8; ++i) Any()->SetParty(FindParty(1), true);
    for (int i = 0; i < 6; ++i) {
      CChara* creature = Any();
      CChara* master = Any();
      if (creature != master && !creature->summoned && !master->summoner) {
        creature->summoner = master;
        master->summoned = creature;
      }
    }
    for (int i = 0; i < 10; ++i) Any()->Status(kLife) = 0.0f;
    // Without a cell: where they stood, and far off the map (no move of the
    // game puts anyone there; set before the first choice, which takes the
    // list as it finds it).
    for (int i = 0; i < 6; ++i) Any()->LeaveCells(3);
    for (int i = 0; i < 3; ++i) {
      CChara* c = Any();
      c->LeaveCells(3);
      c->m_X = RandInt(2) ? -40 - RandInt(9) : 60 + RandInt(9);
    }
    for (CChara* c : crowd) {
      if (RandInt(3) == 0) c->target = Any();
    }
    CheckEveryChoice();
    // Steps leave characters linked in two cells; knocked-out ones come
    // back while they have no cell.
    for (int i = 0; i < 25; ++i) Any()->TryStep(RandInt(4), 2, 1);
    for (CChara* c : crowd) {
      if (!c->IsOnCell() && !c->IsAlive()) c->Status(kLife) = 30.0f;
    }
    CheckEveryChoice();
    for (CChara* c : crowd) c->summoner = c->summoned = nullptr;
    ClearMapCharas();
    crowd.clear();
  }
}

TEST_F(TargetChoiceTest, FarBeyondTheMapEqualRoundedDistancesGoByListOrder) {
  // From (0, 0), 10000 and the root of 100000001 round to one float: the
  // earlier in the list wins whichever is nearer in truth.
  for (bool nearerFirst : {true, false}) {
    SCOPED_TRACE(nearerFirst);
    CChara* chooser = Chooser(0, 0, kFaction2, kSightCount - 1);
    CChara* first = Chooser(1, 1, kFaction1, 0);
    CChara* second = Chooser(2, 2, kFaction1, 0);
    for (CChara* c : {first, second}) c->LeaveCells(3);
    first->m_X = second->m_X = 10000;
    first->m_Y = nearerFirst ? 0 : 1;
    second->m_Y = nearerFirst ? 1 : 0;
    ASSERT_EQ(chooser->DistanceTo(first), chooser->DistanceTo(second));
    chooser->ThinkAI();
    EXPECT_EQ(chooser->target, first);
    // An old target at the same rounded distance stays.
    chooser->target = second;
    chooser->ThinkAI();
    EXPECT_EQ(chooser->target, second);
    ClearMapCharas();
    crowd.clear();
  }
}

TEST_F(TargetChoiceTest, ACharacterLeftWithoutACellIsStillSeenWhereItStood) {
  // A refused placement takes it off its cell first; a removed top lets go
  // of whoever stands on it.
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused);
    FlatMap(7, 7, 1);
    ObjectOn(g_Map->GetColumn(4, 3), 0, kBox);
    CChara* chooser = Chooser(1, 3, kFaction2, 5);  // sight 5
    CChara* enemy = Chooser(4, 3, kFaction1, 0);
    chooser->ThinkAI();
    EXPECT_EQ(chooser->target, enemy);
    chooser->target = nullptr;
    if (refused) {
      EXPECT_FALSE(enemy->PutAt(-1, 3, -1, 0, 2));
    } else {
      g_Map->ReplaceObject(4, 3, Object(kBox), nullptr);
    }
    ASSERT_FALSE(enemy->IsOnCell());
    ASSERT_EQ(enemy->m_X, 4);
    chooser->ThinkAI();
    EXPECT_EQ(chooser->target, enemy);
    crowd.clear();
  }
}

TEST_F(TargetChoiceTest, AStepOrAChangeOfSidesCountsAtTheNextChoice) {
  FlatMap(9, 9, 1);
  CChara* chooser = Chooser(1, 4, kFaction2, 6);  // sight 8
  CChara* far = Chooser(7, 4, kFaction1, 0);      // at 6
  CChara* aside = Chooser(6, 1, kFaction1, 0);    // at 5.83
  CChara* friendly = Chooser(2, 4, kFaction2, 0);
  chooser->ThinkAI();
  EXPECT_EQ(chooser->target, aside);
  // One step brings the far one to 5: nearer now.
  chooser->target = nullptr;
  ASSERT_TRUE(far->TryStep(0, 0, 1));
  chooser->ThinkAI();
  EXPECT_EQ(chooser->target, far);
  // The friend next to it goes over to the other side.
  chooser->target = nullptr;
  friendly->SetGroup(FindGroup(kFaction1));
  chooser->ThinkAI();
  EXPECT_EQ(chooser->target, friendly);
}

}  // namespace
