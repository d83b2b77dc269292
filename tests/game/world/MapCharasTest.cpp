// The map character list, the per-frame update, member switching, the inn
// rest, the camera that follows the controlled character and the cone.

#include "MapFixture.h"
#include "game/saves/Config.h"
#include "game/world/DisorderEntry.h"
#include "game/world/PlaySettings.h"
#include "game/world/TargetSearch.h"

namespace {

// Checks which characters the map list holds, updates and targets, mostly by standing walkers on a
// small flat map, making a call and reading pointers, lists and camera values back. A walker
// enters the list when it is put on a cell; from then on the list, the party and globals such as
// g_ControlledChara and g_Targets point at the same object. Removal deletes an unregistered
// character, so its handle has to be read beforehand. ExtendRecords adds its two ailments during
// SetUp, before the scenario is opened, because the inn test fetches them from the open one.
class MapCharasTest : public MapTest {
 protected:
  // Ailment 1 is cured by rest (end condition kind 3), ailment 2 is not.
  void ExtendRecords() override {
    auto* rest = new CDisorderEndCondition();
    rest->m_Kind = 3;
    records.Disorder(1, "Sleep")->m_EndConditions.Set(rest);
    auto* timed = new CDisorderEndCondition();
    timed->m_Kind = 0;
    timed->m_Value = 100;
    records.Disorder(2, "Curse")->m_EndConditions.Set(timed);
  }
};

TEST_F(MapCharasTest, KeysAreReusedAndRemovalDeletesOnlyTheUnregistered) {
  FlatMap(4, 1, 1);
  CChara* a = WalkerAt(0, 0);
  CChara* b = WalkerAt(1, 0);
  CChara* c = WalkerAt(2, 0);
  EXPECT_EQ(FindCharaRef(g_MapCharas, c)->GetKey(), 2);
  const std::uint32_t bHandle = b->GetHandle();
  RemoveMapChara(b);
  EXPECT_EQ(FindCharaByHandle(bHandle), nullptr);
  CChara* d = Walker();
  // Keys were 0, 1 and 2 in order of placing; b's removal freed 1, so d gets 1 and not 3.
  EXPECT_EQ(AddMapChara(d), 1);
  ASSERT_TRUE(RegisterChara(1, a));
  a->target = c;
  c->target = a;
  // Being registered keeps a alive: removal takes it off its cell and clears targets both ways,
  // its own and c's pointer to it.
  RemoveMapChara(a);
  EXPECT_EQ(FindCharaByHandle(a->GetHandle()), a);
  EXPECT_FALSE(a->IsOnCell());
  EXPECT_EQ(c->target, nullptr);
  EXPECT_EQ(a->target, nullptr);
  ASSERT_TRUE(a->PutAt(3, 0, -1, 0, 2));
  const std::uint32_t cHandle = c->GetHandle();
  // Although a stands on the map again, clearing the list spares it, while the unregistered c is
  // deleted.
  ClearMapCharas();
  EXPECT_EQ(FindCharaByHandle(cHandle), nullptr);
  EXPECT_EQ(FindCharaByHandle(a->GetHandle()), a);
  EXPECT_EQ(g_MapCharas, nullptr);
}

TEST_F(MapCharasTest, TheUpdateRestartsFromTheHeadAfterEveryCharacter) {
  FlatMap(4, 1, 1);
  CChara* a = WalkerAt(0, 0);
  CChara* b = WalkerAt(1, 0);
  CChara* off = WalkerAt(2, 0);
  off->LeaveCells(3);
  CChara* late = nullptr;
  std::vector<CChara*> order;
  SetCharaCallHook([&](const char* name, CChara* who) {
    if (std::string(name) != "ThinkAI") return;
    order.push_back(who);
    // The first character summons one and removes the second.
    if (who == a && !late) {
      // The list changes in the middle of a's turn: late still gets a turn in this pass, and b is
      // gone before its own, hence the order a, late.
      late = Walker();
      late->PutAt(3, 0, -1, 0, 2);
      RemoveMapChara(b);
    }
  });
  UpdateMapCharas();
  // The hook holds references to this test's locals, so it must not outlive them.
  SetCharaCallHook({});
  EXPECT_EQ(order, (std::vector<CChara*>{a, late}));
  EXPECT_TRUE(IsMapChara(off));
  off->Status(kLife) = 0;
  EXPECT_TRUE(AllCharaAnimDone());  // skipped without a cell
  late->QueueCommand(0, 1, 1);
  EXPECT_FALSE(AllCharaAnimDone());
  off->QueueCommand(2, 1, 1);
  g_AdvanceFrame = true;
  RunCharaCommands();
  EXPECT_NE(off->GetCommands(), nullptr);  // not on a cell: its queue waits
  EXPECT_TRUE(late->IsStepping());
}

TEST_F(MapCharasTest, KnockedOutControlPassesToTheNextLivingMember) {
  FlatMap(4, 1, 1);
  ASSERT_TRUE(RegisterParty(1, "P"));
  std::vector<CChara*> members;
  for (int i = 0; i < 3; ++i) {
    CChara* c = WalkerAt(i, 0);
    ASSERT_TRUE(RegisterChara(i + 1, c));
    c->SetParty(FindParty(1), true);
    members.push_back(c);
  }
  g_ControlledChara = members[0];
  members[0]->Status(kLife) = 0;
  members[1]->Status(kLife) = 0;
  // Members 0 and 1 are both at life 0, so the search has to pass over 1 and stop at 2, taking the
  // camera cell along to x 2.
  members[0]->PlayerControl();
  EXPECT_EQ(g_ControlledChara, members[2]);
  EXPECT_EQ(g_CameraCellX, 2);
  members[2]->Status(kLife) = 0;
  // With no living member left, control is dropped altogether.
  members[2]->PlayerControl();
  EXPECT_EQ(g_ControlledChara, nullptr);
  // A controlled character missing from its party's list: the walk ends.
  members[1]->Status(kLife) = 50;
  CChara* outsider = WalkerAt(3, 0);
  // Passing false gives the outsider the party without entering it in the member list.
  outsider->SetParty(FindParty(1), false);
  g_ControlledChara = outsider;
  outsider->SwitchPlayerChara(1);
  EXPECT_EQ(g_ControlledChara, members[1]);
  members[1]->Status(kLife) = 0;
  g_ControlledChara = outsider;
  // When nobody in the list is alive, the switch leaves control where it was instead of clearing
  // it.
  outsider->SwitchPlayerChara(1);
  EXPECT_EQ(g_ControlledChara, outsider);
  outsider->SetParty(nullptr, false);
}

TEST_F(MapCharasTest, FollowCameraCentresTheTargetCell) {
  FlatMap(10, 10, 1);
  CChara* c = WalkerAt(5, 5);
  g_ScrollMargin = 3;
  g_CameraCellX = 5;
  g_CameraCellY = 5;
  c->FollowCamera();
  EXPECT_EQ(std::make_pair(g_CameraX, g_CameraY), std::make_pair(320, 140));
  // Outside the box: the camera centres the clamped cell; a standing
  // character does not store it (only the last frame of a step does).
  g_CameraCellX = 0;
  // With margin 3 around x 5, camera cell 0 is clamped to 2. Each cell of x is 20 px across and 10
  // px down, so three cells move the camera from (320, 140) by (60, 30) to (380, 170).
  c->FollowCamera();
  EXPECT_EQ(std::make_pair(g_CameraX, g_CameraY), std::make_pair(380, 170));
  EXPECT_EQ(g_CameraCellX, 0);
}

TEST_F(MapCharasTest, InnRestStandsAKnockedOutMemberBehindTheLeader) {
  FlatMap(4, 1, 1);
  ASSERT_TRUE(RegisterParty(1, "P"));
  CChara* leader = WalkerAt(0, 0);
  CChara* other = WalkerAt(0, 0);
  CChara* member = WalkerAt(3, 0);
  for (CChara* c : {leader, member}) {
    ASSERT_TRUE(RegisterChara(RegisteredCharaKey(c) + (c == leader ? 1 : 2), c));
    c->SetParty(FindParty(1), true);
  }
  g_ControlledChara = leader;
  auto* sleep = Rec<CDisorderData>(ScenarioTable::Disorders, 1);
  auto* curse = Rec<CDisorderData>(ScenarioTable::Disorders, 2);
  ASSERT_TRUE(member->AddDisorder(sleep));
  ASSERT_TRUE(member->AddDisorder(curse));
  member->Status(kLife) = 0;
  member->SetFall(0.3f);
  member->target = other;
  // The member starts mid-fall on column 3 with two ailments and a target, so each thing the rest
  // must reset differs from its expected value beforehand.
  FindParty(1)->InnRest();
  EXPECT_EQ(member->GetStatus(kLife), member->GetStatus(kLifeMax));
  ASSERT_NE(member->GetDisorders(), nullptr);
  EXPECT_EQ(member->GetDisorders()->GetDisorder(), curse);
  EXPECT_EQ(member->GetDisorders()->GetNext(), nullptr);
  EXPECT_EQ(member->GetFall(), 1.0f);
  EXPECT_EQ(member->target, nullptr);
  EXPECT_EQ(ListOf(g_Map->GetColumn(0, 0)->m_Charas), (std::vector<CChara*>{other, leader, member}));
  EXPECT_EQ(member->m_X, 0);
  EXPECT_TRUE(IsMapChara(member));
}

TEST_F(MapCharasTest, TheConeListsBySideAndMarksEverybodyInIt) {
  FlatMap(6, 6, 1);
  ASSERT_TRUE(RegisterParty(1, "P"));
  CChara* me = WalkerAt(1, 2);
  me->m_Variant = 2;  // facing +x
  CChara* ally = WalkerAt(3, 2);
  CChara* neutral = WalkerAt(4, 2);
  CChara* enemy = WalkerAt(2, 2);
  CChara* behind = WalkerAt(0, 2);
  ClearGroups();
  AddGroup(kFaction1, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction1)));
  AddGroup(kFaction2, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kFaction2)));
  me->SetGroup(FindGroup(kFaction1));
  enemy->SetGroup(FindGroup(kFaction2));
  // Relation 2 makes enemy hostile to me. The ally has no group and counts through the shared
  // party; neutral has neither.
  FindGroup(kFaction1)->SetRelation(FindGroup(kFaction2), 2);
  me->SetParty(FindParty(1), true);
  ally->SetParty(FindParty(1), true);
  behind->highlight = 2;
  auto listed = [] { return MapTest::ListOf(g_Targets); };
  // The second argument picks the side to list: 2 hostile, 0 friendly including me, 1 everybody.
  // The last is the highlight written to all in the cone, listed or not; behind loses its old mark
  // 2.
  FindTargetsInCone(me, 2, 0.0f, 9.0f, 90.0f, 1);
  EXPECT_EQ(listed(), std::vector<CChara*>{enemy});
  EXPECT_EQ(me->highlight, 1);
  EXPECT_EQ(neutral->highlight, 1);
  EXPECT_EQ(behind->highlight, 0);
  FindTargetsInCone(me, 0, 0.0f, 9.0f, 90.0f, 2);
  EXPECT_EQ(listed(), (std::vector<CChara*>{me, ally}));
  // The minimum of 0.5 leaves out me, at distance 0. The result follows map order, not distance:
  // enemy is nearest but comes last.
  FindTargetsInCone(me, 1, 0.5f, 9.0f, 90.0f, 1);
  EXPECT_EQ(listed(), (std::vector<CChara*>{ally, neutral, enemy}));
  // Nearest first, equal distances in map order.
  CChara* twin = WalkerAt(1, 4);
  CChara* twin2 = WalkerAt(1, 0);
  me->m_Variant = 3;
  FindTargetsInCone(me, 1, 0.5f, 9.0f, 360.0f, 1);
  g_DistanceRef = me;
  CListNode* head = g_Targets;
  // Sorting may change which node is first, so it works on a local head that is written back to
  // g_Targets. Ally, twin and twin2 all lie at distance 2 and must keep their map order.
  CListNode::Sort(&head, nullptr);
  g_Targets = static_cast<CCharaRef*>(head);
  const std::vector<CChara*> sorted = listed();
  ASSERT_GE(sorted.size(), 4u);
  EXPECT_EQ(sorted[0], enemy);  // distance 1 both: map order
  EXPECT_EQ(sorted[1], behind);
  const auto at = [&](CChara* c) { return std::find(sorted.begin(), sorted.end(), c) - sorted.begin(); };
  EXPECT_LT(at(ally), at(twin));
  EXPECT_LT(at(twin), at(twin2));
  delete g_Targets;
  g_Targets = nullptr;
  g_DistanceRef = nullptr;
}

TEST_F(MapCharasTest, TheConeOfARightAngleHoldsItsWholeDiagonal) {
  // The area marking and the cone must agree on the edge: the diagonal
  // cells lie exactly on it, and rounding alone put (1, 1) outside.
  FlatMap(6, 6, 1);
  CChara* me = WalkerAt(0, 0);
  me->m_Variant = 2;  // facing +x
  std::vector<CChara*> diagonal;
  for (int k = 1; k < 6; ++k) diagonal.push_back(WalkerAt(k, k));
  // From (0, 0) this cell lies about 63 degrees off +x, beyond the 45 degrees that a 90 degree
  // cone allows on either side.
  CChara* outside = WalkerAt(1, 2);
  FindTargetsInCone(me, 1, 0.5f, 9.0f, 90.0f, 1);
  EXPECT_EQ(MapTest::ListOf(g_Targets), diagonal);
  EXPECT_EQ(outside->highlight, 0);
  delete g_Targets;
  g_Targets = nullptr;
}

}  // namespace
