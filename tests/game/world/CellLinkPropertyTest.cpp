// Cell links are where a mistake corrupts memory silently: random operations
// on a small map with multi-level columns and objects, and after each one
// every list and every link is checked.

#include <map>

#include "MapFixture.h"
#include "foundation/core/Random.h"

namespace {

class CellLinkPropertyTest : public MapTest {
 protected:
  void RandomMap() {
    BuildMap(6, 6, [&](int x, int y) {
      // The layout depends on x and y alone, so every rebuild gives the same map. It mixes
      // thicknesses 1 and 2, slabs where x * y leaves 4 modulo 5, such as (2, 2), boxes on some
      // bottoms and second blocks over others.
      auto* bottom = new CMapCell(x, y, 0, 1 + (x + y) % 2, Surface((x * y) % 5 == 4 ? kSlab : kGround), 4);
      if ((x + 2 * y) % 3 == 0) ObjectOn(bottom, (x % 2), kBox);
      if ((x + y) % 4 == 1) Stack(bottom, new CMapCell(x, y, 2, 1, Surface(kGround), 4));
      if (x == 3 && y % 2 == 0) ObjectOn(bottom->Topmost(), 0, y == 2 ? kPole : kBox);
      return bottom;
    });
  }

  // Every list of the map, with where each character's entries are.
  void CheckInvariants(int step) {
    // Counts the list entries found for each character over the whole map, to be compared with the
    // links the character itself holds.
    std::map<CChara*, int> seen;
    for (int y = 0; y < g_Map->GetHeight(); ++y) {
      for (int x = 0; x < g_Map->GetWidth(); ++x) {
        for (CMapCell* cell = g_Map->GetColumn(x, y); cell; cell = cell->Above()) {
          CheckList(&cell->m_Charas, seen, step);
          for (CMapObject* o = cell->m_Objects; o; o = o->Above()) CheckList(&o->m_Charas, seen, step);
        }
      }
    }
    ForEachLiveChara([&](CChara* c) {
      // A character has at most two entries, one for its current place and one for the previous.
      // More entries than links means a stale one stayed in a list; fewer means a link points at
      // an entry no list holds.
      const int links = (c->GetCellLink() ? 1 : 0) + (c->GetPrevCellLink() ? 1 : 0);
      ASSERT_EQ(seen[c], links) << "step " << step;
      for (CCharaRef* link : {c->GetCellLink(), c->GetPrevCellLink()}) {
        if (!link) continue;
        ASSERT_EQ(link->GetChara(), c) << "step " << step;
        bool reached = false;
        // The entry must be reachable from the head it names. A link whose own fields look right
        // could still have been cut out of the chain.
        for (CCharaRef* e = *link->GetListHead(); e && !reached; e = e->Next()) reached = e == link;
        ASSERT_TRUE(reached) << "step " << step;
      }
    });
  }
  // Checks one list from its head: each entry must know the address of this very head pointer and
  // the entry before it. A character may stand in two different lists, but not twice in one.
  void CheckList(CCharaRef** head, std::map<CChara*, int>& seen, int step) {
    std::map<CChara*, int> here;
    CCharaRef* before = nullptr;
    for (CCharaRef* e = *head; e; before = e, e = e->Next()) {
      ASSERT_EQ(e->GetListHead(), head) << "step " << step;
      ASSERT_EQ(e->GetPrevEntry(), before) << "step " << step;
      ASSERT_EQ(++here[e->GetChara()], 1) << "a list holds a character twice, step " << step;
      ++seen[e->GetChara()];
    }
  }
};

TEST_F(CellLinkPropertyTest, TenThousandRandomOperationsKeepEveryLinkWhole) {
  RandomMap();
  ASSERT_TRUE(RegisterParty(1, "P"));
  // Handles are kept instead of pointers because operations such as RemoveMapChara or a rebuilt
  // map can delete characters. A handle that no longer resolves is simply left out by live().
  std::vector<std::uint32_t> pool;
  auto live = [&]() {
    std::vector<CChara*> out;
    for (std::uint32_t h : pool) {
      if (CChara* c = FindCharaByHandle(h)) out.push_back(c);
    }
    return out;
  };
  // A registered party of three, one of them controlled.
  for (int key = 1; key <= 3; ++key) {
    CChara* c = Walker();
    ASSERT_TRUE(RegisterChara(key, c));
    c->SetParty(FindParty(1), true);
    pool.push_back(c->GetHandle());
  }
  g_ControlledChara = FindRegisteredChara(1);
  // The fixed seed makes a run repeatable, so the step number in a failure message leads back to
  // the same operation.
  SeedRandom(1234);
  for (int step = 0; step < 10000; ++step) {
    std::vector<CChara*> charas = live();
    // No character may be left, so c can be null and each operation that uses it tests it first.
    CChara* c = charas.empty() ? nullptr : charas[RandInt(static_cast<int>(charas.size()))];
    const int x = RandInt(6), y = RandInt(6), op = RandInt(13);
    switch (op) {
      case 0:
        if (charas.size() < 30) pool.push_back(Walker(1 + RandInt(2))->GetHandle());
        break;
      case 1:
      case 2: {
        // Levels run from -1, which names no particular level, to 3, and all four placement modes
        // are drawn, so refusals are as much a part of the run as arrivals.
        const int mode = RandInt(4);
        const bool placed = c && c->PutAt(x, y, RandInt(5) - 1, RandInt(4), mode);
        if (placed) {
          ASSERT_EQ(*c->GetCellLink()->GetListHead(), c->GetCellLink()) << "arrivals go to the head";
        }
        break;
      }
      case 3:
      case 4:
        if (c) c->TryStep(RandInt(4), RandInt(3), 1 + RandInt(2));
        break;
      case 5:
        if (c) c->QueueCommand(RandInt(5) - 1, RandInt(3), 1);
        break;
      case 6:
        Frame();
        break;
      case 7:
        if (c) c->LeaveCells(1 + RandInt(3));
        break;
      case 8:
        // Two times in three the replacement is null, which removes the surface and must release
        // whoever stood on it.
        g_Map->ReplaceSurface(x, y, Surface(RandInt(2) ? kGround : kSlab), RandInt(3) ? nullptr : Surface(kSlab));
        break;
      case 9:
        if (RandInt(2)) {
          g_Map->SetSurface(x, y, RandInt(3) ? Surface(kGround) : nullptr, RandInt(4), 1, 4, RandInt(2) | 16);
        } else {
          g_Map->SetObject(x, y, RandInt(3) ? Object(kBox) : nullptr, RandInt(4), 4, RandInt(2) | 16);
        }
        break;
      case 10:
        if (c) RemoveMapChara(c);
        break;
      case 11:
        if (c && c->GetParty() && g_ControlledChara) {
          c->Status(kLife) = 0;
          c->InnRest();
          // InnRest brings a party member to the controlled character's place, with its entry
          // directly behind that character's. This can only be checked while the controlled
          // character has a cell and is not the one resting.
          if (c != g_ControlledChara && g_ControlledChara->IsOnCell()) {
            ASSERT_EQ(c->GetCellLink()->GetPrevEntry(), g_ControlledChara->GetCellLink()) << "step " << step;
          }
        }
        break;
      case 12:
        // Rebuilding is kept rare, at about one step in 520, so that long histories of edits build
        // up between fresh maps.
        if (RandInt(40) == 0) RandomMap();
        break;
    }
    CheckInvariants(step);
    // A failed ASSERT inside CheckInvariants only leaves that function, so the loop has to stop
    // itself before it goes on with damaged lists.
    if (HasFatalFailure()) return;
  }
  ClearMapCharas();
  delete g_Map;
  g_Map = nullptr;
  // Registered characters can outlive the map. None of them may keep a link into the cells just
  // freed.
  ForEachLiveChara([](CChara* c) {
    EXPECT_EQ(c->GetCellLink(), nullptr);
    EXPECT_EQ(c->GetPrevCellLink(), nullptr);
  });
}

}  // namespace
