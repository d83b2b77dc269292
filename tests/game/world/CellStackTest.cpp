/*
 * Builds small columns of blocks and objects, puts walkers on them and checks heights, headroom,
 * who may share a place and what happens to characters when the ground under them is edited. A
 * block's base is the top of the block below plus its own gap, and its top is the base plus its
 * thickness; objects stack on a block in the same way. PutAt takes a level, where -1 means the
 * highest place, and a mode from 0 to 3 that is progressively more permissive. Each test builds
 * its map before placing anyone, since a new map releases the characters of the old one.
 */
#include "MapFixture.h"

namespace {

class CellStackTest : public MapTest {
 protected:
  // Column (0, 0): ground of thickness 1, then ground of gap 2 thickness 3
  // (base 3, top 6); every other column flat at level 1.
  void TwoBlocks() {
    BuildMap(3, 3, [&](int x, int y) {
      auto* bottom = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
      if (x == 0 && y == 0) Stack(bottom, new CMapCell(x, y, 2, 3, Surface(kGround), 4));
      return bottom;
    });
  }
};

TEST_F(CellStackTest, SurfaceBaseAndTopCountFromTheBlockBelow) {
  TwoBlocks();
  // A value no lookup returns, so the first check of level proves that it was written.
  int level = -7;
  CMapCell* upper = g_Map->GetColumn(0, 0)->Above();
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, 3, &level), upper);
  EXPECT_EQ(level, 3);
  // Level 4 lies inside the upper block, between base 3 and top 6, yet finds nothing: the lookup
  // goes by the base. -1 asks for the highest surface.
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, 4, &level), nullptr);
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, -1, &level), upper);
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, 0, &level), g_Map->GetColumn(0, 0));
  EXPECT_EQ(level, 0);
  EXPECT_EQ(g_Map->GetSurfaceAt(-1, 0, 0, &level), nullptr);
  EXPECT_EQ(g_Map->GetSurfaceAt(3, 0, 0, &level), nullptr);
}

TEST_F(CellStackTest, HeadroomDecidesWhereACharacterFits) {
  BuildMap(2, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(x == 0 ? kGround : kSlab), 4);
    if (x == 0) Stack(bottom, new CMapCell(x, y, 1, 1, Surface(kGround), 4));
    return bottom;
  });
  CMapCell* low = g_Map->GetColumn(0, 0);
  EXPECT_EQ(low->GetHeadroom(), 1);
  // With nothing above, the headroom is the largest int, so no height is refused. The slab in the
  // other column has 0 because nobody can stand on it.
  EXPECT_EQ(low->Above()->GetHeadroom(), 2147483647);
  EXPECT_EQ(g_Map->GetColumn(1, 0)->GetHeadroom(), 0);
  CChara* tall = Walker(2);
  // The walker of height 2 does not fit under the gap of 1, and the upper block's top at 3 is too
  // far from the requested level 1 to be taken instead. The refusal leaves it without a cell link.
  EXPECT_FALSE(tall->PutAt(0, 0, 1, 0, 2));
  EXPECT_EQ(tall->GetCellLink(), nullptr);
  CChara* small = Walker(1);
  EXPECT_TRUE(small->PutAt(0, 0, 1, 0, 0));
  EXPECT_EQ(small->GetHeightLevel(), 1);
  EXPECT_EQ(ListOf(low->m_Charas), std::vector<CChara*>{small});
  // Unstandable: refused unless forced.
  EXPECT_FALSE(tall->PutAt(1, 0, -1, 0, 2));
  EXPECT_TRUE(tall->PutAt(1, 0, -1, 0, 3));
  EXPECT_EQ(ListOf(g_Map->GetColumn(1, 0)->m_Charas), std::vector<CChara*>{tall});
}

TEST_F(CellStackTest, ObjectHeadroomLeavesTheObjectsOwnGapOut) {
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
    ObjectOn(bottom, 1, kBox);  // base 2, top 3
    ObjectOn(bottom, 0, kBox);  // top 4
    // The gap of 8 counts from the block below, not from the objects between, so this block's base
    // is 1 + 8 = 9.
    return Stack(bottom, new CMapCell(x, y, 8, 1, Surface(kGround), 4));
  });
  CMapCell* cell = g_Map->GetColumn(0, 0);
  CMapObject* first = cell->m_Objects;
  EXPECT_EQ(cell->GetHeadroom(), 1);
  EXPECT_EQ(first->GetHeadroom(cell), 0);  // the next object's gap
  // 8 - 1 - (1 + 1): the first object's gap counts, the second's does not.
  EXPECT_EQ(first->Above()->GetHeadroom(cell), 5);
  int level = 0;
  // The second object has no gap, so its base is the first one's top, 3.
  EXPECT_EQ(g_Map->GetObjectAt(0, 0, 3, &level), first->Above());
  EXPECT_EQ(level, 3);
}

TEST_F(CellStackTest, GetCharaNearStopsAtTheFirstTopAboveReach) {
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
    ObjectOn(bottom, 5, kBox);  // top 7, walked before the block above
    return Stack(bottom, new CMapCell(x, y, 0, 1, Surface(kGround), 4));
  });
  CChara* c = Walker();
  CMapCell* upper = g_Map->GetColumn(0, 0)->Above();
  // The character is linked to the upper block directly, without PutAt, so the test does not
  // depend on how a place is chosen. The block's top is 1 + 0 + 1 = 2.
  c->SetCell(&upper->m_Charas);
  // The column's order is not by height: the object with top 7 belongs to the lower block and is
  // met first, which ends the search before the upper block at 2. GetCharaAt does not stop there
  // and finds the character.
  EXPECT_EQ(g_Map->GetCharaNear(0, 0, 2), nullptr);
  int level = 0;
  EXPECT_EQ(g_Map->GetCharaAt(0, 0, 0, &level), c);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(g_Map->GetCharaAt(0, 0, 3, &level), nullptr);
  c->LeaveCells(3);
}

// One row of the placement rules: who is on the target, how they relate to the mover, and whether
// PutAt should succeed.
struct ModeCase {
  const char* name;
  int mode;
  int occupants;  // on the target place
  bool sameParty;
  bool summoned;
  bool placed;
};

class PlacementModeTest : public MapTest, public ::testing::WithParamInterface<ModeCase> {};

// Mode 0 needs an empty place. Mode 1 also accepts a single occupant who is a party member or the
// mover's own summon. Modes 2 and 3 accept anyone, in any number.
TEST_P(PlacementModeTest, TheOccupantDecidesByMode) {
  const ModeCase& c = GetParam();
  FlatMap(2, 2, 1);
  ASSERT_TRUE(RegisterParty(1, "P"));
  CChara* mover = Walker();
  std::vector<CChara*> occupants;
  for (int i = 0; i < c.occupants; ++i) occupants.push_back(WalkerAt(1, 1, 1, 2));
  if (c.sameParty) {
    // Parties are joined after the occupants are in place, so only the mover's placement is
    // decided by membership.
    mover->SetParty(FindParty(1), true);
    for (CChara* o : occupants) o->SetParty(FindParty(1), true);
  }
  if (c.summoned) occupants.front()->summoner = mover;
  EXPECT_EQ(mover->PutAt(1, 1, 1, 0, c.mode), c.placed) << c.name;
  // The link to the mover is taken back before the fixture cleans up the characters.
  if (c.summoned) occupants.front()->summoner = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PlacementModeTest,
    ::testing::Values(ModeCase{"empty, mode 0", 0, 0, false, false, true},
                      ModeCase{"occupied, mode 0", 0, 1, false, false, false},
                      ModeCase{"stranger, mode 1", 1, 1, false, false, false},
                      ModeCase{"lone member, mode 1", 1, 1, true, false, true},
                      ModeCase{"two members, mode 1", 1, 2, true, false, false},
                      ModeCase{"own summon, mode 1", 1, 1, false, true, true},
                      ModeCase{"stranger, mode 2", 2, 1, false, false, true},
                      ModeCase{"crowd, mode 2", 2, 3, false, false, true},
                      ModeCase{"stranger, mode 3", 3, 1, false, false, true}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& ch : s) {
        // Test names may hold only letters, digits and underscores, so "empty, mode 0" becomes
        // "empty__mode_0". The cast is needed because isalnum is undefined for negative char
        // values.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return s;
    });

TEST_F(CellStackTest, LevelChoosesAmongPlacesAndForcingFallsBack) {
  // Tops at 1, 3 and 5 (headroom 1 each except the last).
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
    Stack(bottom, new CMapCell(x, y, 1, 1, Surface(kGround), 4));
    return Stack(bottom, new CMapCell(x, y, 1, 1, Surface(kGround), 4));
  });
  CChara* c = Walker();
  // Without a level the highest place wins, here the top at 5.
  ASSERT_TRUE(c->PutAt(0, 0, -1, 0, 0));
  EXPECT_EQ(c->GetHeightLevel(), 5);
  ASSERT_TRUE(c->PutAt(0, 0, 2, 0, 0));  // 1 and 3 are within one level: the last
  EXPECT_EQ(c->GetHeightLevel(), 3);
  // No top is within one level of 9, and mode 0 has no fallback.
  EXPECT_FALSE(c->PutAt(0, 0, 9, 0, 0));
  // Forced from above: the fallback below the level, then any place above it.
  ASSERT_TRUE(c->PutAt(0, 0, 9, 0, 3));
  EXPECT_EQ(c->GetHeightLevel(), 5);
}

TEST_F(CellStackTest, ForcingOntoAColumnWithoutPlacesLandsOnItsHighestElement) {
  // The slab's top is 2, and the pole adds a gap of 1 and a thickness of 2. Neither can be stood
  // on, so mode 2 has no candidate, while mode 3 takes the highest element, even an object.
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 2, Surface(kSlab), 4);
    ObjectOn(bottom, 1, kPole);  // top 5, unstandable
    return bottom;
  });
  CChara* c = Walker();
  EXPECT_FALSE(c->PutAt(0, 0, 5, 0, 2));
  ASSERT_TRUE(c->PutAt(0, 0, 5, 0, 3));
  EXPECT_EQ(c->GetHeightLevel(), 5);
  EXPECT_EQ(ListOf(g_Map->GetColumn(0, 0)->m_Objects->m_Charas), std::vector<CChara*>{c});
}

TEST_F(CellStackTest, RemovingSurfacesReleasesTheirCharactersAndDropsTheBlocksAbove) {
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(kSlab), 4);
    ObjectOn(bottom, 0, kBox);  // top 2
    Stack(bottom, new CMapCell(x, y, 3, 1, Surface(kGround), 4));  // top 5
    return bottom;
  });
  CChara* onObject = Walker();
  CChara* onTop = Walker();
  ASSERT_TRUE(onObject->PutAt(0, 0, 2, 0, 2));
  ASSERT_TRUE(onTop->PutAt(0, 0, 5, 0, 2));
  // The slab goes together with the box on it, which releases onObject. The ground block becomes
  // the bottom of the column but keeps its gap of 3, so its base falls from 4 to 3 and its top
  // from 5 to 4. Its own character stays linked.
  g_Map->ReplaceSurface(0, 0, Surface(kSlab), nullptr);
  EXPECT_FALSE(onObject->IsOnCell());
  EXPECT_TRUE(IsMapChara(onObject));  // still listed, skipped until placed
  int level = 0;
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, -1, &level), g_Map->GetColumn(0, 0));
  EXPECT_EQ(level, 3);
  EXPECT_EQ(g_Map->GetCharaAt(0, 0, -1, &level), onTop);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(onTop->GetHeightLevel(), 5);  // the stored level waits for the next draw
  Frame();
  EXPECT_EQ(onTop->GetHeightLevel(), 4);
  g_Map->ReplaceSurface(0, 0, Surface(kGround), nullptr);
  EXPECT_FALSE(onTop->IsOnCell());
  // A column never becomes null: when its last block goes, a cell without a surface stands in its
  // place. It is impassable and no lookup finds a surface there, but forcing still puts a
  // character on it at level 0.
  CMapCell* placeholder = g_Map->GetColumn(0, 0);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->m_Surface, nullptr);
  EXPECT_EQ(g_Map->GetPassability(0, 0), 2);
  EXPECT_EQ(g_Map->GetSurfaceAt(0, 0, -1, &level), nullptr);
  ASSERT_TRUE(onTop->PutAt(0, 0, -1, 0, 3));
  EXPECT_EQ(onTop->GetHeightLevel(), 0);
}

TEST_F(CellStackTest, ReplacingObjectsKeepsOrRemovesThem) {
  BuildMap(1, 1, [&](int x, int y) {
    auto* bottom = new CMapCell(x, y, 0, 1, Surface(kGround), 4);
    ObjectOn(bottom, 0, kBox);
    ObjectOn(bottom, 0, kPole);
    ObjectOn(bottom, 0, kBox);
    return bottom;
  });
  CChara* c = Walker();
  ASSERT_TRUE(c->PutAt(0, 0, -1, 0, 2));
  // Ground 1, box 1, pole 2 and box 1 add up to 5.
  EXPECT_EQ(c->GetHeightLevel(), 5);
  // Only objects with the named record are removed. The character stands on the upper box, which
  // stays, so its link stays whole.
  g_Map->ReplaceObject(0, 0, Object(kPole), nullptr);
  CMapObject* objects = g_Map->GetColumn(0, 0)->m_Objects;
  ASSERT_NE(objects, nullptr);
  ASSERT_NE(objects->Above(), nullptr);
  EXPECT_EQ(objects->Above()->Above(), nullptr);
  EXPECT_TRUE(c->IsOnCell());
  // Both boxes turn into poles in place, which is why the objects pointer taken earlier is still
  // good. The next call then removes both and releases the character.
  g_Map->ReplaceObject(0, 0, Object(kBox), Object(kPole));
  EXPECT_EQ(objects->m_Object, Object(kPole));
  EXPECT_EQ(objects->m_Thickness, 1);  // the thickness is not touched
  g_Map->ReplaceObject(0, 0, Object(kPole), nullptr);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Objects, nullptr);
  EXPECT_FALSE(c->IsOnCell());
}

TEST_F(CellStackTest, ColumnEditsAndMapLoadsReleaseTheCharactersFirst) {
  FlatMap(3, 1, 1);
  CChara* a = WalkerAt(0, 0);
  CChara* b = WalkerAt(1, 0);
  ASSERT_TRUE(g_Map->SetSurface(0, 0, Surface(kGround), 0, 2, 4, 1));
  EXPECT_FALSE(a->IsOnCell());
  // The box ends with its top at level 2, so the 1 passed here acts as its base level; as a gap
  // above the ground's top it would give 3.
  ASSERT_TRUE(g_Map->SetObject(1, 0, Object(kBox), 1, 4, 0));
  ASSERT_TRUE(b->PutAt(1, 0, -1, 0, 2));
  EXPECT_EQ(b->GetHeightLevel(), 2);
  ASSERT_TRUE(g_Map->SetObject(1, 0, nullptr, 0, 4, 1));
  EXPECT_FALSE(b->IsOnCell());
  // A new map: the registered character survives without a cell, the other
  // goes with the old map's list.
  ASSERT_TRUE(RegisterChara(1, a));
  ASSERT_TRUE(a->PutAt(2, 0, -1, 0, 2));
  // The handle is saved now because the new map deletes b, after which the pointer must not be
  // used.
  const std::uint32_t bHandle = b->GetHandle();
  FlatMap(2, 2, 1);
  EXPECT_FALSE(a->IsOnCell());
  EXPECT_EQ(FindCharaByHandle(bHandle), nullptr);
  EXPECT_EQ(g_MapCharas, nullptr);
}

}  // namespace
